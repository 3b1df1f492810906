#include "NewFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>

#include "FileBytes.h"

NewFile::NewFile(const std::string& folder, const char* prefix, mode_t mode) {
  static constexpr char letters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // Another file may hold a name already; a few more tries find a free one.
  for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
    name = folder + "/" + prefix;
    for (int letter = 0; letter < 6; ++letter)
      name += letters[QRandomGenerator::system()->bounded(static_cast<int>(sizeof letters - 1))];
    do
      descriptor = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0 && errno != EEXIST)
      break;
  }
}

NewFile::~NewFile() {
  const int savedErrno = errno;
  if (isOpen()) {
    ::close(descriptor);
    if (!staying)
      ::unlink(name.c_str());
  }
  errno = savedErrno;
}

bool NewFile::putInPlace(const std::string& target) {
  if (::rename(name.c_str(), target.c_str()) != 0)
    return false;
  name = target;
  staying = true;
  return true;
}

bool NewFile::syncName() const {
  return syncFolder(folderOf(name), descriptor);
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

bool syncFolder(const std::string& folder, int member) {
  const Descriptor file{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  // A folder that may be written to but not read, such as a drop box, cannot be opened to be
  // synced; its whole file system is synced instead.
  if (file.number < 0)
    return errno == EACCES && ::syncfs(member) == 0;
  // A file system that cannot sync a folder says so with EINVAL, and keeps names by its own rules.
  return ::fsync(file.number) == 0 || errno == EINVAL;
}
