#pragma once

#include <string>

#include "IException.h"

// How a save, or one way of saving, ended: done, to be saved another way, or failed. A failure
// holds what the user is to be told: the error numbers, and the folder or copy that it names.
class SaveOutcome {
public:
  enum class Ending { done, fallBack, failed };

  static SaveOutcome done() { return SaveOutcome(Ending::done, Failure::none); }
  static SaveOutcome fallBack() { return SaveOutcome(Ending::fallBack, Failure::none); }
  // The file is as it was; `error` says why.
  static SaveOutcome failed(int error) { return SaveOutcome(Failure::asItWas, error); }
  // No copy of the old contents could be made beside the file (`besideError`) or in the cache
  // folder (`cacheError`), or there is no cache folder.
  static SaveOutcome noCopy(int besideError, const std::string& cacheFolder, int cacheError);
  static SaveOutcome noCacheFolder(int besideError) {
    return SaveOutcome(Failure::noCacheFolder, besideError);
  }
  // The file may be written to but not read, so no copy of it could be made.
  static SaveOutcome unreadable() { return SaveOutcome(Failure::unreadable, EACCES); }
  // The save failed (`error`), and so did putting the old contents back (`restoreError`): they
  // stay in `copy`.
  static SaveOutcome copyKept(int error, int restoreError, const std::string& copy);
  // A device took no data for DeviceOutput::stallLimit.
  static SaveOutcome deviceStalled() { return SaveOutcome(Failure::deviceStalled, ETIMEDOUT); }
  // The file holds the new text, but its name is not confirmed on the disk (`error`).
  static SaveOutcome notConfirmed(int error) {
    return SaveOutcome(Failure::notConfirmed, error);
  }

  Ending ending() const { return end; }
  // What tells the user that saving `fileName` failed.
  IAccessError error(const char* fileName) const;

private:
  enum class Failure {
    none,
    asItWas,
    noCopy,
    noCacheFolder,
    unreadable,
    copyKept,
    deviceStalled,
    notConfirmed,
  };

  SaveOutcome(Ending end, Failure failure) : end(end), failure(failure) {}
  SaveOutcome(Failure failure, int error) : end(Ending::failed), failure(failure), why(error) {}

  Ending end;
  Failure failure;
  int why = 0;
  int secondWhy = 0;
  std::string place;
};
