#include "FileBytes.h"

#include <unistd.h>

#include <cerrno>

Descriptor::~Descriptor() {
  if (number < 0)
    return;
  const int savedErrno = errno;
  ::close(number);
  errno = savedErrno;
}

ssize_t readAt(int file, char* bytes, std::size_t size, off_t offset) {
  ssize_t got;
  do
    got = ::pread(file, bytes, size, offset);
  while (got < 0 && errno == EINTR);
  return got;
}

bool writeAt(int file, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(file, bytes.data(), bytes.size(), offset);
    if (written < 0 && errno == EINTR)
      continue;
    if (written < 0)
      return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
}
