#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Reading and writing whole files: the texts that a field adds and saves, and resource modules.
// Names are in the host's file name encoding. Failures throw IAccessError naming the file.

// Up to `maxBytes` bytes from the start of the file. Only a regular file is read, so that
// neither a pipe nor a device can hold the program or feed it without end.
std::string readFileContents(const char* fileName, std::size_t maxBytes);

// Replaces the file's contents with `bytes`. A missing file, or a regular file that has one
// link and belongs to the user, is replaced as a whole: a failure leaves it as it was. Anything
// else (a device, a pipe, a linked or foreign file) stays what it is and is written in place:
// emptied first, it holds what could be written.
void writeFileContents(const char* fileName, std::string_view bytes);
