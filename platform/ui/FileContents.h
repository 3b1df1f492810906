#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Reading and writing whole files: the texts that a field adds and saves, and resource modules.
// Names are in the host's file name encoding. Failures throw IAccessError naming the file.

// Up to `maxBytes` bytes from the start of the file. Only a regular file is read, so that
// neither a pipe nor a device can hold the program or feed it without end.
std::string readFileContents(const char* fileName, std::size_t maxBytes);

// Replaces the file's contents with `bytes`. A missing file is made whole and then put in
// place. An existing file keeps its owner, group, permissions, access list, extended
// attributes and other names: it is replaced as a whole only where a new file would have all
// of these the same, and written in place otherwise. Either way a save that does not get every
// byte onto the disk leaves a regular file holding what it held (an I/O error in the middle of
// an in-place write aside). A device or a pipe is emptied and written.
void writeFileContents(const char* fileName, std::string_view bytes);
