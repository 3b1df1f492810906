#pragma once

#include <optional>

// The flags of a file that chattr sets and lsattr shows, as far as a save keeps them: those that
// a user may set on a regular file. Flags that the file system sets by itself (such as ext4's
// extents flag) are left out, and a file system that keeps no flags has none.

// The kept flags of the file named, read through a descriptor of its own: one for reading, or
// for writing where the user may only write to the file.
std::optional<unsigned> keptFlagsOf(const char* fileName);

// Gives the open file, a new one not written yet, `flags` as its kept flags, leaving its others as
// they are; false, errno saying why, where the system refuses, and where the flags would make the
// file refuse to be written (immutable, append-only).
bool giveKeptFlags(int file, unsigned flags);
