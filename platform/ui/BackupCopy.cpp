#include "BackupCopy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "FileBytes.h"
#include "Folders.h"

namespace {
// Copies all of `from` over the start of `to`; false, errno saying why, where a call fails.
bool copyContents(int from, int to) {
  char chunk[1 << 16];
  for (off_t at = 0;;) {
    const ssize_t got = readAt(from, chunk, sizeof chunk, at);
    if (got < 0)
      return false;
    if (got == 0)
      return true;
    if (!writeAt(to, std::string_view(chunk, static_cast<std::size_t>(got)), at))
      return false;
    at += got;
  }
}

// Whether `a` and `b`, of one size, hold the same bytes; false where a read fails.
bool sameContents(int a, int b) {
  char chunkA[1 << 16], chunkB[1 << 16];
  for (off_t at = 0;;) {
    const ssize_t got = readAt(a, chunkA, sizeof chunkA, at);
    if (got < 0 || readAt(b, chunkB, static_cast<std::size_t>(got), at) != got ||
        std::memcmp(chunkA, chunkB, static_cast<std::size_t>(got)) != 0)
      return false;
    if (got == 0)
      return true;
    at += got;
  }
}

// A copy of `file` in `folder`, its contents and its name on the disk; none, errno saying why,
// where it cannot be made whole, or could not be removed again.
std::unique_ptr<NewFile> copyIn(const std::string& folder, int file) {
  if (isAppendOnly(folder)) {
    errno = EPERM;
    return nullptr;
  }
  // Only the user may read the copy, whoever may read the file.
  auto copy = std::make_unique<NewFile>(folder, ".orvo-backup-", 0600);
  if (copy->isOpen() && copyContents(file, copy->handle()) && ::fsync(copy->handle()) == 0 &&
      copy->syncName())
    return copy;
  return nullptr;
}

// The user's cache folder as the XDG base directory rules name it, which ignore a relative
// $XDG_CACHE_HOME; none where HOME is not set either.
std::optional<std::string> userCacheFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && cache[0] == '/')
    return cache;
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0')
    return std::nullopt;
  return inFolder(home, ".cache");
}
} // namespace

BackupCopy::BackupCopy(int file, const std::string& fileName) {
  if ((copy = copyIn(folderOf(fileName), file)))
    return;
  errorBeside = errno;
  if (!(cache = userCacheFolder()))
    return;
  // A new account may have no cache folder yet; it is made as the user's own, its name on the
  // disk too.
  const bool made = ::mkdir(cache->c_str(), 0700) == 0;
  copy = copyIn(*cache, file);
  if (copy && made && !syncFolder(folderOf(*cache), copy->handle()))
    copy.reset();  // the copy goes again, errno kept
  if (!copy)
    errorInCache = errno;
}

SaveOutcome BackupCopy::whyNotMade() const {
  return cache ? SaveOutcome::noCopy(errorBeside, *cache, errorInCache)
               : SaveOutcome::noCacheFolder(errorBeside);
}

bool BackupCopy::matches(int file) const {
  struct stat copied, now;
  return ::fstat(copy->handle(), &copied) == 0 && ::fstat(file, &now) == 0 &&
         copied.st_size == now.st_size && sameContents(copy->handle(), file);
}

bool BackupCopy::restoreInto(int file) const {
  struct stat status;
  return ::fstat(copy->handle(), &status) == 0 && copyContents(copy->handle(), file) &&
         ::ftruncate(file, status.st_size) == 0 && ::fsync(file) == 0;
}
