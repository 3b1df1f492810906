#pragma once

#include <cstddef>
#include <string_view>
#include <sys/types.h>

// An open descriptor that is closed when the object goes, errno kept as it was.
struct Descriptor {
  explicit Descriptor(int number) : number(number) {}
  ~Descriptor();
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int number;
};

// Reads up to `size` bytes at `offset` in the open file, again where a signal cuts the call
// short; the count read, 0 at the end, or -1, errno saying why.
ssize_t readAt(int file, char* bytes, std::size_t size, off_t offset);

// Writes every byte at `offset` in the open file, however many calls that takes; false, errno
// saying why, where a write fails.
bool writeAt(int file, std::string_view bytes, off_t offset);
