#include "FileContents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "BackupCopy.h"
#include "DeviceOutput.h"
#include "FileBytes.h"
#include "FileFlags.h"
#include "LayerMessage.h"
#include "NewFile.h"
#include "NewFilePlace.h"
#include "SignalHold.h"

namespace {
// Reasons are the host's text, as the system words them; they go into the error whole.
QString reasonOf(int error) {
  return qt_error_string(error);
}

QString messageOf(unsigned long id, std::initializer_list<MessageInsert> inserts) {
  return QString::fromStdString(LayerMessage::text(id, inserts));
}

// Whether a call that lists a file's extended attributes found none, or a file system without
// any.
bool listsNoAttributes(ssize_t namesLength) {
  return namesLength == 0 || (namesLength < 0 && errno == ENOTSUP);
}

// The temporary name of a new file, before it takes its own.
constexpr const char* newFilePrefix = ".orvo-new-";

// Puts the name of a new file, just put in place, on the disk; "" once it is there, else the
// reason, which says that the file holds the new text.
QString syncedInPlace(const NewFile& file) {
  if (file.syncName())
    return QString();
  return messageOf(LayerMessage::newTextNotOnDisk, {reasonOf(errno)});
}

// A missing file is made whole beside its place and then put there, so that no part of it ever
// shows under its name. A symbolic link that leads to no file yet stays one: the file is made
// where it leads.
QString writeNewFile(const char* fileName, std::string_view bytes) {
  const std::optional<std::string> target = newFilePlace(fileName);
  if (!target)
    return reasonOf(errno);
  NewFile file(folderOf(*target), newFilePrefix, 0666);
  if (!file.isOpen() || !writeAt(file.handle(), bytes, 0) || ::fsync(file.handle()) != 0 ||
      !file.putInPlace(*target))
    return reasonOf(errno);
  return syncedInPlace(file);
}

// Gives the open file the mode of `file`, set-ID bits included, which a write by a user other
// than root clears, and which only the file's owner may give; whether fstat then sees the owner,
// group and mode of `file`.
bool takesLookOf(int made, const struct stat& file) {
  struct stat status;
  return ::fchmod(made, file.st_mode & 07777) == 0 && ::fstat(made, &status) == 0 &&
         status.st_uid == file.st_uid && status.st_gid == file.st_gid &&
         status.st_mode == file.st_mode;
}

// Replaces an existing file by a new one made beside it, where the new one is seen to be the same
// file: one name, the same owner, group, permissions and flags, and no access list or other
// extended attribute on either. Nothing where it cannot be, so that the file is written in place;
// else the reason the save failed, or "" once the new file is in place.
std::optional<QString> replaceFile(const char* fileName, const struct stat& file,
                                   std::string_view bytes) {
  if (file.st_nlink != 1 || !listsNoAttributes(::listxattr(fileName, nullptr, 0)))
    return std::nullopt;
  const std::optional<unsigned> flags = keptFlagsOf(fileName);
  // A symbolic link stays one: the new file takes the place of the file that it leads to.
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(fileName, nullptr),
                                                              &std::free);
  if (!flags || resolved == nullptr)
    return std::nullopt;
  const std::string target = resolved.get();
  // What a new file gets differs between file systems and folders (a group passed on, a default
  // access list, flags passed on), so it is given the file's owner, group, flags and mode, and
  // then looked at.
  NewFile replacement(folderOf(target), newFilePrefix, 0600);
  const int made = replacement.handle();
  if (!replacement.isOpen() || ::fchown(made, file.st_uid, file.st_gid) != 0 ||
      !giveKeptFlags(made, *flags) || !takesLookOf(made, file) ||
      !listsNoAttributes(::flistxattr(made, nullptr, 0)))
    return std::nullopt;
  if (!writeAt(made, bytes, 0))
    return reasonOf(errno);
  if (!takesLookOf(made, file))  // the write took set-ID bits away, for good
    return std::nullopt;
  if (::fsync(made) != 0)
    return reasonOf(errno);
  // A mount point, a file of another file system or a refusal is written in place instead.
  if (!replacement.putInPlace(target))
    return std::nullopt;
  return syncedInPlace(replacement);
}

// Reserves room for `length` bytes of the file, so that a full disk or quota fails the save
// before the file is touched. A file system that cannot reserve room needs none reserved; a
// copy-on-write one reserves none for blocks written over, and there the copy keeps the old
// contents. False, errno saying why, where the room is not there.
bool reserveRoom(int file, off_t length, off_t oldLength) {
  if (length == 0)
    return true;
  int reserved;
  do
    reserved = ::fallocate(file, 0, 0, length);
  while (reserved != 0 && errno == EINTR);
  if (reserved == 0 || errno == EOPNOTSUPP)
    return true;
  // A reservation that ran out part way may have grown the file.
  const int error = errno;
  [[maybe_unused]] const int restored = ::ftruncate(file, oldLength);
  errno = error;
  return false;
}

// Writes over an existing file's own contents once a copy of them is on the disk. A failure puts
// them back from the copy; where that fails too, or the program ends in the middle, the copy
// stays. The file keeps its mode where the user owns it: for another user, a write takes the
// set-ID bits away for good.
QString writeInPlace(const char* fileName, std::string_view bytes) {
  const Descriptor file{::open(fileName, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK)};
  struct stat status;
  if (file.number < 0 || ::fstat(file.number, &status) != 0)
    return reasonOf(errno);
  if (!S_ISREG(status.st_mode))  // no longer the file that was chosen
    return reasonOf(EINVAL);
  BackupCopy copy(file.number, fileName);
  if (!copy.isMade())
    return messageOf(LayerMessage::noBackupCopy,
                     {reasonOf(copy.besideError()), shownName(copy.cacheFolder().c_str()),
                      reasonOf(copy.cacheError())});
  const auto length = static_cast<off_t>(bytes.size());
  if (!reserveRoom(file.number, length, status.st_size))
    return reasonOf(errno);
  const bool written = writeAt(file.number, bytes, 0) && ::ftruncate(file.number, length) == 0;
  const int writeError = errno;
  takesLookOf(file.number, status);  // the set-ID bits that a write took away
  if (written && ::fsync(file.number) == 0)
    return QString();
  const QString reason = reasonOf(written ? errno : writeError);
  // A write that changed nothing, as where every write is refused, leaves nothing to put back.
  if (copy.matches(file.number))
    return reason;
  const bool restored = copy.restoreInto(file.number);
  const int restoreError = errno;
  takesLookOf(file.number, status);  // the set-ID bits that a write took away
  if (restored)
    return reason;
  copy.keep();
  return messageOf(LayerMessage::oldContentsKept,
                   {reason, reasonOf(restoreError), shownName(copy.path().c_str())});
}

// A device or a pipe has nothing to keep: it is emptied and written.
QString writeToDevice(const char* fileName, std::string_view bytes) {
  DeviceOutput output(fileName, DeviceOutput::Opening::emptying);
  if (!output.isOpen())
    return reasonOf(errno);
  if (!output.write(bytes)) {
    if (!output.hasStalled())
      return reasonOf(errno);
    using std::chrono::duration_cast, std::chrono::seconds;
    return messageOf(LayerMessage::deviceStalled,
                     {std::to_string(duration_cast<seconds>(DeviceOutput::stallLimit).count())});
  }
  if (!output.close())
    return reasonOf(errno);
  return QString();
}
} // namespace

std::string readFileContents(const char* fileName, std::size_t maxBytes) {
  // A pipe is opened without waiting for a writer, and then refused with anything else that
  // is not a regular file.
  const Descriptor file{::open(fileName, O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK)};
  if (file.number < 0)
    throw layerError<IAccessError>(LayerMessage::fileNotOpened, {shownName(fileName)});
  struct stat status;
  if (::fstat(file.number, &status) != 0 || !S_ISREG(status.st_mode))
    throw layerError<IAccessError>(LayerMessage::fileNotRead, {shownName(fileName)});
  std::string bytes;
  bytes.reserve(std::min(static_cast<std::size_t>(status.st_size), maxBytes));
  char chunk[1 << 16];
  while (bytes.size() < maxBytes) {
    const ssize_t got = readAt(file.number, chunk, std::min(sizeof chunk, maxBytes - bytes.size()),
                               static_cast<off_t>(bytes.size()));
    if (got < 0)
      throw layerError<IAccessError>(LayerMessage::fileNotRead, {shownName(fileName)});
    if (got == 0)
      break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return bytes;
}

void writeFileContents(const char* fileName, std::string_view bytes) {
  // A write past the file size limit then fails with EFBIG instead of ending the program.
  const SignalHold fileSizeLimit(SIGXFSZ);
  struct stat status;
  QString failure;
  if (::stat(fileName, &status) != 0)
    failure = errno == ENOENT ? writeNewFile(fileName, bytes) : reasonOf(errno);
  else if (!S_ISREG(status.st_mode))
    failure = writeToDevice(fileName, bytes);
  else if (::faccessat(AT_FDCWD, fileName, W_OK, AT_EACCESS) != 0)
    failure = reasonOf(errno);  // a file that the user may not write to is not saved over
  else if (const std::optional<QString> replaced = replaceFile(fileName, status, bytes))
    failure = *replaced;
  else
    failure = writeInPlace(fileName, bytes);
  if (!failure.isEmpty())
    throw layerError<IAccessError>(LayerMessage::fileNotSaved, {shownName(fileName), failure});
}
