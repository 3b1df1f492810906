#include "FileContents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>

#include "CodePageText.h"
#include "DeviceOutput.h"
#include "LayerMessage.h"

namespace {
IString shownName(const char* fileName) {
  return fromQString(QFile::decodeName(fileName));
}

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

bool isOwnPlainFile(const struct stat& status) {
  return S_ISREG(status.st_mode) && status.st_nlink == 1 && status.st_uid == ::geteuid();
}

// The reason the replacement failed, or "" once it is in place.
IString replaceFile(const char* fileName, std::string_view bytes) {
  QSaveFile file(QFile::decodeName(fileName));
  // Where the directory takes no new file, the file is written in place.
  file.setDirectWriteFallback(true);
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

IString writeInPlace(const char* fileName, std::string_view bytes) {
  DeviceOutput file(fileName, false);
  if (!file.isOpen() || !file.write(bytes) || !file.close())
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
  const bool replace = ::stat(fileName, &status) == 0 ? isOwnPlainFile(status) : errno == ENOENT;
  const IString failure = replace ? replaceFile(fileName, bytes) : writeInPlace(fileName, bytes);
  if (!failure.empty())
    throw layerError<IAccessError>(LayerMessage::fileNotSaved, {shownName(fileName), failure});
}
