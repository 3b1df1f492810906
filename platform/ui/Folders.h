#pragma once

#include <string>

// Folders as a save sees them: the folder of a file, names in it, and their place on the disk.

// The folder that holds `path`.
std::string folderOf(const std::string& path);

// `name` in `folder`.
std::string inFolder(const std::string& folder, const std::string& name);

// Whether the folder takes new names but lets none be removed or renamed away (chattr +a).
bool isAppendOnly(const std::string& folder);

// Puts the names made, renamed or removed in `folder` on the disk, so that a power cut cannot
// undo them; where the folder may not be read, with the rest of the file system of `member`, a
// file or folder open in it. False, errno saying why, where that fails.
bool syncFolder(const std::string& folder, int member);
