#pragma once

#include <memory>
#include <optional>
#include <string>

#include "NewFile.h"
#include "SaveOutcome.h"

// A copy of a regular file's contents, made and synced before the file is written over: beside
// the file or, where its folder cannot take the copy or would not let it be removed again, in
// the user's cache folder ($XDG_CACHE_HOME where it is an absolute path, else ~/.cache). The copy
// goes again with the object unless it has been kept.
class BackupCopy {
public:
  // Copies the open file `file`, whose name is `fileName`.
  BackupCopy(int file, const std::string& fileName);

  bool isMade() const { return copy != nullptr; }
  const std::string& path() const { return copy->path(); }
  // Where no copy was made: why not, beside the file and in the cache folder.
  SaveOutcome whyNotMade() const;

  // Whether the file still holds exactly the copied contents.
  bool matches(int file) const;
  // Makes the file hold the copied contents again, on the disk; false, errno saying why, where
  // that fails.
  bool restoreInto(int file) const;
  // Leaves the copy on the disk when the object goes.
  void keep() { copy->keep(); }

private:
  std::unique_ptr<NewFile> copy;
  std::optional<std::string> cache;
  int errorBeside = 0;
  int errorInCache = 0;
};
