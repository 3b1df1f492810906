#include "FileContents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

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
#include "Folders.h"
#include "LayerMessage.h"
#include "NewFile.h"
#include "NewFilePlace.h"
#include "SaveOutcome.h"
#include "SignalHold.h"
#include "Uninterrupted.h"

namespace {
// Whether a call that lists a file's extended attributes found none, or a file system without
// any.
bool listsNoAttributes(ssize_t namesLength) {
  return namesLength == 0 || (namesLength < 0 && errno == ENOTSUP);
}

// The temporary name of a new file, before it takes its own.
constexpr const char* newFilePrefix = ".orvo-new-";

// Puts the name of a new file, just put in place, on the disk.
SaveOutcome syncedInPlace(const NewFile& file) {
  return file.syncName() ? SaveOutcome::done() : SaveOutcome::notConfirmed(errno);
}

// A missing file is made whole beside its place and then put there, so that no part of it ever
// shows under its name; in a folder that lets no name be removed, it has no name until then. A
// symbolic link that leads to no file yet stays one: the file is made where it leads.
SaveOutcome writeNewFile(const char* fileName, std::string_view bytes) {
  const std::optional<std::string> target = newFilePlace(fileName);
  if (!target)
    return SaveOutcome::failed(errno);
  const std::string folder = folderOf(*target);
  const auto file = isAppendOnly(folder) ? std::make_unique<NewFile>(folder, 0666)
                                         : std::make_unique<NewFile>(folder, newFilePrefix, 0666);
  if (!file->isOpen() || !writeAt(file->handle(), bytes, 0) || ::fsync(file->handle()) != 0 ||
      !file->putInPlace(*target))
    return SaveOutcome::failed(errno);
  return syncedInPlace(*file);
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
// extended attribute on either. Falls back, so that the file is written in place, where it cannot
// be, and in a folder that lets no name be removed, which would keep the new one where it fails.
SaveOutcome replaceFile(const char* fileName, const struct stat& file, std::string_view bytes) {
  if (file.st_nlink != 1 || !listsNoAttributes(::listxattr(fileName, nullptr, 0)))
    return SaveOutcome::fallBack();
  const std::optional<unsigned> flags = keptFlagsOf(fileName);
  // A symbolic link stays one: the new file takes the place of the file that it leads to.
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(fileName, nullptr),
                                                              &std::free);
  if (!flags || resolved == nullptr || isAppendOnly(folderOf(resolved.get())))
    return SaveOutcome::fallBack();
  const std::string target = resolved.get();
  // What a new file gets differs between file systems and folders (a group passed on, a default
  // access list, flags passed on), so it is given the file's owner, group, flags and mode, and
  // then looked at.
  NewFile replacement(folderOf(target), newFilePrefix, 0600);
  const int made = replacement.handle();
  if (!replacement.isOpen() || ::fchown(made, file.st_uid, file.st_gid) != 0 ||
      !giveKeptFlags(made, *flags) || !takesLookOf(made, file) ||
      !listsNoAttributes(::flistxattr(made, nullptr, 0)))
    return SaveOutcome::fallBack();
  if (!writeAt(made, bytes, 0))
    return SaveOutcome::failed(errno);
  if (!takesLookOf(made, file))  // the write took set-ID bits away, for good
    return SaveOutcome::fallBack();
  if (::fsync(made) != 0)
    return SaveOutcome::failed(errno);
  // A mount point, a file of another file system or a refusal is written in place instead.
  if (!replacement.putInPlace(target))
    return SaveOutcome::fallBack();
  return syncedInPlace(replacement);
}

// Gives back the room that the file, `length` bytes long, holds past its end, on the disk; errno
// as it was.
void giveBackRoom(int file, off_t length) {
  const int savedErrno = errno;
  if (::ftruncate(file, length) == 0)
    ::fsync(file);
  errno = savedErrno;
}

// Reserves room for `length` bytes of the file, so that a full disk or quota fails the save
// before the file is touched. The file keeps its size meanwhile, so that a reservation that runs
// out part way leaves it as it was, even through a power cut; the room that it took is given
// back. A file system that cannot reserve room needs none reserved; a copy-on-write one reserves
// none for blocks written over, and there the copy keeps the old contents. False, errno saying
// why, where the room is not there.
bool reserveRoom(int file, off_t length, off_t oldLength) {
  if (length == 0 ||
      uninterrupted([&] { return ::fallocate(file, FALLOC_FL_KEEP_SIZE, 0, length); }) == 0 ||
      errno == EOPNOTSUPP)
    return true;
  giveBackRoom(file, oldLength);
  return false;
}

// Writes over an existing file's own contents once a copy of them is on the disk. A failure puts
// them back from the copy; where that fails too, or the program ends in the middle, the copy
// stays. The file keeps its mode where the user owns it: for another user, a write takes the
// set-ID bits away for good.
SaveOutcome writeInPlace(const char* fileName, std::string_view bytes) {
  const Descriptor file{::open(fileName, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK)};
  // The user may write to the file, but a copy needs it read too.
  if (file.number < 0 && errno == EACCES &&
      ::faccessat(AT_FDCWD, fileName, R_OK, AT_EACCESS) != 0)
    return SaveOutcome::unreadable();
  struct stat status;
  if (file.number < 0 || ::fstat(file.number, &status) != 0)
    return SaveOutcome::failed(errno);
  if (!S_ISREG(status.st_mode))  // no longer the file that was chosen
    return SaveOutcome::failed(EINVAL);
  BackupCopy copy(file.number, fileName);
  if (!copy.isMade())
    return copy.whyNotMade();
  const auto length = static_cast<off_t>(bytes.size());
  if (!reserveRoom(file.number, length, status.st_size))
    return SaveOutcome::failed(errno);
  const bool written = writeAt(file.number, bytes, 0) && ::ftruncate(file.number, length) == 0;
  const int writeError = errno;
  takesLookOf(file.number, status);  // the set-ID bits that a write took away
  if (written && ::fsync(file.number) == 0)
    return SaveOutcome::done();
  const int error = written ? errno : writeError;
  // A write that changed nothing, as where every write is refused, leaves nothing to put back
  // but the room reserved.
  if (copy.matches(file.number)) {
    giveBackRoom(file.number, status.st_size);
    return SaveOutcome::failed(error);
  }
  const bool restored = copy.restoreInto(file.number);
  const int restoreError = errno;
  takesLookOf(file.number, status);  // the set-ID bits that a write took away
  if (restored)
    return SaveOutcome::failed(error);
  copy.keep();
  return SaveOutcome::copyKept(error, restoreError, copy.path());
}

// A device or a pipe has nothing to keep: it is emptied and written.
SaveOutcome writeToDevice(const char* fileName, std::string_view bytes) {
  DeviceOutput output(fileName, DeviceOutput::Opening::emptying);
  if (!output.isOpen())
    return SaveOutcome::failed(errno);
  if (!output.write(bytes))
    return output.hasStalled() ? SaveOutcome::deviceStalled() : SaveOutcome::failed(errno);
  if (!output.close())
    return SaveOutcome::failed(errno);
  return SaveOutcome::done();
}

// Saves by the way that keeps the file what it is: a missing file is made, a device written, and
// an existing file replaced or else written in place. A file that the user may not write to is
// not saved over.
SaveOutcome save(const char* fileName, std::string_view bytes) {
  struct stat status;
  if (::stat(fileName, &status) != 0)
    return errno == ENOENT ? writeNewFile(fileName, bytes) : SaveOutcome::failed(errno);
  if (!S_ISREG(status.st_mode))
    return writeToDevice(fileName, bytes);
  if (::faccessat(AT_FDCWD, fileName, W_OK, AT_EACCESS) != 0)
    return SaveOutcome::failed(errno);
  const SaveOutcome replaced = replaceFile(fileName, status, bytes);
  return replaced.ending() == SaveOutcome::Ending::fallBack ? writeInPlace(fileName, bytes)
                                                            : replaced;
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
  const SaveOutcome outcome = save(fileName, bytes);
  if (outcome.ending() == SaveOutcome::Ending::failed)
    throw outcome.error(fileName);
}
