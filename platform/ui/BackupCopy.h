#pragma once

#include <memory>
#include <string>

#include "NewFile.h"

// A copy of a regular file's contents, made and synced before the file is written over: beside
// the file or, where its folder cannot take the copy, in the user's cache folder ($XDG_CACHE_HOME,
// else ~/.cache). The copy goes again with the object unless it has been kept.
class BackupCopy {
public:
  // Copies the open file `file`, whose name is `fileName`.
  BackupCopy(int file, const std::string& fileName);

  bool isMade() const { return copy != nullptr; }
  const std::string& path() const { return copy->path(); }
  // Where no copy was made: why not beside the file, the cache folder, and why not there.
  int besideError() const { return errorBeside; }
  const std::string& cacheFolder() const { return cache; }
  int cacheError() const { return errorInCache; }

  // Whether the file still holds exactly the copied contents.
  bool matches(int file) const;
  // Makes the file hold the copied contents again, on the disk; false, errno saying why, where
  // that fails.
  bool restoreInto(int file) const;
  // Leaves the copy on the disk when the object goes.
  void keep() { copy->keep(); }

private:
  std::unique_ptr<NewFile> copy;
  std::string cache;
  int errorBeside = 0;
  int errorInCache = 0;
};
