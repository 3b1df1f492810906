#pragma once

#include <string>
#include <sys/types.h>

// A file that a save makes under a name of its own in a folder: a fixed prefix and six random
// letters and digits, short enough to fit beside a name of any length. The file goes again with
// the object unless it has been put in place or kept.
class NewFile {
public:
  // Makes the file with `mode`, as the file-creation mask allows; where that fails the object
  // is not open and errno says why.
  NewFile(const std::string& folder, const char* prefix, mode_t mode);
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  bool isOpen() const { return descriptor >= 0; }
  int handle() const { return descriptor; }
  const std::string& path() const { return name; }

  // Renames the file to `target`, over what is there; false, errno saying why, where the rename
  // fails.
  bool putInPlace(const std::string& target);
  // Puts the file's name, where it stands now, on the disk (see syncFolder).
  bool syncName() const;
  // Leaves the file on the disk when the object goes.
  void keep() { staying = true; }

private:
  std::string name;
  int descriptor = -1;
  bool staying = false;
};

// The folder that holds `path`.
std::string folderOf(const std::string& path);

// Puts the names made, renamed or removed in `folder` on the disk, so that a power cut cannot
// undo them; where the folder may not be read, with the rest of the file system of `member`, a
// file or folder open in it. False, errno saying why, where that fails.
bool syncFolder(const std::string& folder, int member);
