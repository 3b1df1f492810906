/*
 * Turns a failed save into what the user is told. error wraps a reason in the file-not-saved
 * message, choosing that reason by the kind of failure and giving each error number in the
 * system's own wording. noCopy and copyKept store a second error number and the folder or copy
 * that the message names, besides the first error that the constructor keeps.
 */
#include "SaveOutcome.h"

#include <QFile>
#include <chrono>

#include "DeviceOutput.h"
#include "LayerMessage.h"

namespace {
// Reasons are the host's text, as the system words them; they go into the message whole.
QString reasonOf(int error) {
  return qt_error_string(error);
}

MessageInsert textOf(unsigned long id, std::initializer_list<MessageInsert> inserts) {
  // The message comes back as UTF-8 and becomes a host-text insert, so one message can serve as
  // another's reason.
  return QString::fromStdString(LayerMessage::text(id, inserts));
}
} // namespace

SaveOutcome SaveOutcome::noCopy(int besideError, const std::string& cacheFolder,
                                int cacheError) {
  SaveOutcome outcome(Failure::noCopy, besideError);
  outcome.place = cacheFolder;
  outcome.secondWhy = cacheError;
  return outcome;
}

SaveOutcome SaveOutcome::copyKept(int error, int restoreError, const std::string& copy) {
  SaveOutcome outcome(Failure::copyKept, error);
  outcome.place = copy;
  outcome.secondWhy = restoreError;
  return outcome;
}

IAccessError SaveOutcome::error(const char* fileName) const {
  const MessageInsert file = shownName(fileName);
  const auto notSaved = [&file](const MessageInsert& reason) {
    return layerError<IAccessError>(LayerMessage::fileNotSaved, {file, reason});
  };
  switch (failure) {
  case Failure::noCopy:
    // The inserts follow the message's order: the error beside the file, the cache folder, then
    // the error there.
    return notSaved(textOf(LayerMessage::noBackupCopy,
                           {reasonOf(why), shownName(place.c_str()), reasonOf(secondWhy)}));
  case Failure::noCacheFolder:
    return notSaved(textOf(LayerMessage::noCacheFolder, {reasonOf(why)}));
  case Failure::unreadable:
    return notSaved(textOf(LayerMessage::writeOnlyFile, {}));
  case Failure::copyKept:
    return notSaved(textOf(LayerMessage::oldContentsKept,
                           {reasonOf(why), reasonOf(secondWhy), shownName(place.c_str())}));
  case Failure::deviceStalled: {
    using std::chrono::duration_cast, std::chrono::seconds;
    // duration_cast truncates to whole seconds, so the insert is a plain count of seconds.
    const auto waited = duration_cast<seconds>(DeviceOutput::stallLimit).count();
    return notSaved(textOf(LayerMessage::deviceStalled, {std::to_string(waited)}));
  }
  case Failure::notConfirmed:
    // The new text was written, so this message replaces the file-not-saved one instead of being
    // wrapped in it.
    return layerError<IAccessError>(LayerMessage::newTextNotOnDisk, {file, reasonOf(why)});
  case Failure::none:
  case Failure::asItWas:
    // These fall through to the bare reason; outcomes made by done or fallBack carry an error of
    // 0.
    break;
  }
  return notSaved(reasonOf(why));
}
