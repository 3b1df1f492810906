#include "FileContents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "CodePageText.h"
#include "DeviceOutput.h"
#include "LayerMessage.h"

namespace {
IString reasonOf(int error) {
  return fromQString(qt_error_string(error));
}

// Closes the descriptor when it goes.
struct Descriptor {
  ~Descriptor() {
    if (number >= 0)
      ::close(number);
  }
  int number;
};

// The group that a new file in `directory` gets: the directory's own where it passes its group
// on, the user's otherwise.
gid_t newFileGroup(const struct stat& directory) {
  return (directory.st_mode & S_ISGID) != 0 ? directory.st_gid : ::getegid();
}

bool hasExtendedAttributes(const char* path) {
  const ssize_t names = ::listxattr(path, nullptr, 0);
  return names > 0 || (names < 0 && errno != ENOTSUP);
}

// Whether a new file made in the file's place and renamed over it would be the same file to
// anyone who looks: one name, the user's, of the group that a new file would get, plain
// permissions that the user may write, no access list or other extended attribute, in a
// directory that the user may change and that gives new files no access list of its own.
// Symbolic links are followed, as the replacement follows them.
bool isReplaceable(const char* fileName, const struct stat& file) {
  if (!S_ISREG(file.st_mode) || file.st_nlink != 1 || file.st_uid != ::geteuid() ||
      (file.st_mode & (S_ISUID | S_ISGID | S_ISVTX)) != 0 ||
      ::faccessat(AT_FDCWD, fileName, W_OK, AT_EACCESS) != 0 || hasExtendedAttributes(fileName))
    return false;
  char* resolved = ::realpath(fileName, nullptr);
  if (resolved == nullptr)
    return false;
  const QByteArray directory = QFile::encodeName(QFileInfo(QFile::decodeName(resolved)).path());
  std::free(resolved);
  struct stat status;
  return ::stat(directory.constData(), &status) == 0 && file.st_gid == newFileGroup(status) &&
         ::faccessat(AT_FDCWD, directory.constData(), W_OK | X_OK, AT_EACCESS) == 0 &&
         ::getxattr(directory.constData(), "system.posix_acl_default", nullptr, 0) <= 0;
}

// Writes a new file beside the old one and renames it over it: a failure leaves the old one as
// it was. The reason the replacement failed, or "" once it is in place.
IString replaceFile(const char* fileName, std::string_view bytes) {
  QSaveFile file(QFile::decodeName(fileName));
  if (!file.open(QIODevice::WriteOnly))
    return fromQString(file.errorString());
  // A write may wait in the file's buffer, so only a flush and a sync show that every byte is
  // on the disk; until then the old file is kept. The file's own error text does not say why a
  // write failed; errno does.
  const auto size = static_cast<qint64>(bytes.size());
  if (file.write(bytes.data(), size) != size || !file.flush() || ::fsync(file.handle()) != 0) {
    const IString reason = reasonOf(errno);
    file.cancelWriting();
    return reason;
  }
  return file.commit() ? IString() : fromQString(file.errorString());
}

// A regular file keeps what it is and, until every byte has room on the disk, what it holds; a
// device or a pipe has nothing to keep and is emptied and written.
IString writeInPlace(const char* fileName, const struct stat& file, std::string_view bytes) {
  const bool regular = S_ISREG(file.st_mode);
  DeviceOutput output(fileName, regular ? DeviceOutput::Opening::keeping
                                        : DeviceOutput::Opening::emptying);
  if (!output.isOpen() || !(regular ? output.replaceContents(bytes) : output.write(bytes)) ||
      !output.close())
    return reasonOf(errno);
  return IString();
}
} // namespace

std::string readFileContents(const char* fileName, std::size_t maxBytes) {
  // A pipe is opened without waiting for a writer, and then refused with anything else that
  // is not a regular file.
  const Descriptor file{::open(fileName, O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK)};
  if (file.number < 0)
    throw layerError<IAccessError>(LayerMessage::fileNotOpened, {shownName(fileName)});
  struct stat status;
  if (::fstat(file.number, &status) != 0 || !S_ISREG(status.st_mode))
    throw layerError<IAccessError>(LayerMessage::fileNotRead, {shownName(fileName)});
  std::string bytes;
  bytes.reserve(std::min(static_cast<std::size_t>(status.st_size), maxBytes));
  char chunk[1 << 16];
  while (bytes.size() < maxBytes) {
    const ssize_t got = ::read(file.number, chunk, std::min(sizeof chunk, maxBytes - bytes.size()));
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      throw layerError<IAccessError>(LayerMessage::fileNotRead, {shownName(fileName)});
    if (got == 0)
      break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return bytes;
}

void writeFileContents(const char* fileName, std::string_view bytes) {
  struct stat status;
  IString failure;
  if (::stat(fileName, &status) != 0)
    failure = errno == ENOENT ? replaceFile(fileName, bytes) : reasonOf(errno);
  else if (isReplaceable(fileName, status))
    failure = replaceFile(fileName, bytes);
  else
    failure = writeInPlace(fileName, status, bytes);
  if (!failure.empty())
    throw layerError<IAccessError>(LayerMessage::fileNotSaved, {shownName(fileName), failure});
}
