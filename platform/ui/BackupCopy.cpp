#include "BackupCopy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStandardPaths>
#include <cerrno>

#include "FileBytes.h"

namespace {
// Copies all of `from` over the start of `to`; false, errno saying why, where a call fails.
bool copyContents(int from, int to) {
  char chunk[1 << 16];
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(from, chunk, sizeof chunk, at);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return false;
    if (got == 0)
      return true;
    if (!writeAt(to, std::string_view(chunk, static_cast<std::size_t>(got)), at))
      return false;
    at += got;
  }
}

// A copy of `file` in `folder`; none, errno saying why, where it cannot be made whole.
std::unique_ptr<NewFile> copyIn(const std::string& folder, int file) {
  // Only the user may read the copy, whoever may read the file.
  auto copy = std::make_unique<NewFile>(folder, ".orvo-backup-", 0600);
  if (copy->isOpen() && copyContents(file, copy->handle()) && ::fsync(copy->handle()) == 0)
    return copy;
  return nullptr;
}
} // namespace

BackupCopy::BackupCopy(int file, const std::string& fileName) {
  if ((copy = copyIn(folderOf(fileName), file)))
    return;
  errorBeside = errno;
  cache = QFile::encodeName(
              QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
              .toStdString();
  // A new account may have no cache folder yet; it is made as the user's own.
  ::mkdir(cache.c_str(), 0700);
  if (!(copy = copyIn(cache, file)))
    errorInCache = errno;
}

bool BackupCopy::restoreInto(int file) const {
  struct stat status;
  return ::fstat(copy->handle(), &status) == 0 && copyContents(copy->handle(), file) &&
         ::ftruncate(file, status.st_size) == 0 && ::fsync(file) == 0;
}
