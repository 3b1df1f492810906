#pragma once

#include <string>
#include <sys/types.h>

// A file that a save makes in a folder, with the file-creation mask applied to `mode`: under a
// name of its own, or without a name until it is put in place. The file goes again with the
// object unless it has been put in place or kept, its removal on the disk too.
class NewFile {
public:
  // Makes the file under a fixed prefix and six random letters and digits, short enough to fit
  // beside a name of any length. Where that fails the object is not open and errno says why.
  NewFile(const std::string& folder, const char* prefix, mode_t mode);
  // Makes the file without a name, so that nothing of it stays where it is not put in place, as
  // in a folder that lets no name be removed.
  NewFile(const std::string& folder, mode_t mode);
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  bool isOpen() const { return descriptor >= 0; }
  int handle() const { return descriptor; }
  // The file's name; empty while it has none.
  const std::string& path() const { return name; }

  // Gives the file the name `target`: a file with a name of its own is renamed there, over what
  // is there; one without a name gets it only where the name is free. False, errno saying why,
  // where that fails.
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
