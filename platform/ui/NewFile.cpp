#include "NewFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>

#include "Folders.h"
#include "Uninterrupted.h"

NewFile::NewFile(const std::string& folder, const char* prefix, mode_t mode) {
  static constexpr char letters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // Another file may hold a name already; a few more tries find a free one.
  for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
    name = inFolder(folder, prefix);
    for (int letter = 0; letter < 6; ++letter)
      name += letters[QRandomGenerator::system()->bounded(static_cast<int>(sizeof letters - 1))];
    descriptor = uninterrupted([&] {
      return ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
    });
    if (descriptor < 0 && errno != EEXIST)
      break;
  }
}

NewFile::NewFile(const std::string& folder, mode_t mode) {
  descriptor =
      uninterrupted([&] { return ::open(folder.c_str(), O_RDWR | O_TMPFILE | O_CLOEXEC, mode); });
}

NewFile::~NewFile() {
  if (!isOpen())
    return;
  const int savedErrno = errno;
  // A removed name that a power cut could bring back is no removal.
  if (!staying && !name.empty() && ::unlink(name.c_str()) == 0)
    syncName();
  ::close(descriptor);
  errno = savedErrno;
}

bool NewFile::putInPlace(const std::string& target) {
  // A file without a name is reached through the descriptor's entry in /proc.
  const int placed =
      name.empty() ? ::linkat(AT_FDCWD, ("/proc/self/fd/" + std::to_string(descriptor)).c_str(),
                              AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW)
                   : ::rename(name.c_str(), target.c_str());
  if (placed != 0)
    return false;
  name = target;
  staying = true;
  return true;
}

bool NewFile::syncName() const {
  return syncFolder(folderOf(name), descriptor);
}
