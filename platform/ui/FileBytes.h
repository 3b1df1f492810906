#pragma once

#include <string_view>
#include <sys/types.h>

// Writes every byte at `offset` in the open file, however many calls that takes; false, errno
// saying why, where a write fails.
bool writeAt(int file, std::string_view bytes, off_t offset);
