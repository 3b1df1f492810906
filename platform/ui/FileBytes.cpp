/*
 * Owns descriptors and does positioned reads and writes, retried when a signal cuts them short;
 * the write loops because pwrite may take fewer bytes.
 */
#include "FileBytes.h"

#include <unistd.h>

#include <cerrno>

#include "Uninterrupted.h"

Descriptor::~Descriptor() {
  if (number < 0)
    return;
  // Close may change errno, so the caller's error survives the destructor.
  const int savedErrno = errno;
  ::close(number);
  errno = savedErrno;
}

ssize_t readAt(int file, char* bytes, std::size_t size, off_t offset) {
  return uninterrupted([&] { return ::pread(file, bytes, size, offset); });
}

bool writeAt(int file, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t written =
        uninterrupted([&] { return ::pwrite(file, bytes.data(), bytes.size(), offset); });
    if (written < 0)
      return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
}
