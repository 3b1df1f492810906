#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Reading and writing whole files: the texts that a field adds and saves, and resource modules.
// Names are in the host's file name encoding. Failures throw IAccessError naming the file.

// Up to `maxBytes` bytes from the start of the file. Only a regular file is read, so that
// neither a pipe nor a device can hold the program or feed it without end.
std::string readFileContents(const char* fileName, std::size_t maxBytes);

// Replaces the file's contents with `bytes`, on the disk, so that a power cut after it returns
// cannot undo the save. A missing file is made whole beside its place and then put there, where
// writing to its name would make it. An existing file keeps its owner, group, permissions (set-ID
// bits included, where the system lets the user keep them), flags, access list, extended
// attributes and other names: it is replaced by a new file written beside it where the new one
// has all of these the same and may take its place, and written in place otherwise, after a copy
// of its old contents (see BackupCopy). In a folder that lets no name be removed, a save makes no
// name there but the file's own. A save that fails leaves a regular file holding what it held, on
// the disk, and nothing that the save made, or else the copy and a reason that says where it is;
// a crash in the middle leaves the copy. A device or a pipe is emptied and written.
void writeFileContents(const char* fileName, std::string_view bytes);
