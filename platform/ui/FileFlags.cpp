#include "FileFlags.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "FileBytes.h"

namespace {
// What chattr may set on a regular file.
constexpr unsigned kept = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_IMMUTABLE_FL |
                          FS_APPEND_FL | FS_NODUMP_FL | FS_NOATIME_FL | FS_NOCOMP_FL |
                          FS_JOURNAL_DATA_FL | FS_NOTAIL_FL | FS_NOCOW_FL | FS_DAX_FL;

// Every flag of the file; a file system that keeps none answers that it has no such call.
std::optional<unsigned> flagsOf(int file) {
  int flags = 0;
  if (::ioctl(file, FS_IOC_GETFLAGS, &flags) == 0)
    return static_cast<unsigned>(flags);
  if (errno == ENOTTY || errno == EOPNOTSUPP)
    return 0u;
  return std::nullopt;
}
} // namespace

bool giveKeptFlags(int file, unsigned flags) {
  // A file that refuses changes would refuse its own text.
  if ((flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0) {
    errno = EPERM;
    return false;
  }
  const std::optional<unsigned> now = flagsOf(file);
  if (!now)
    return false;
  if ((*now & kept) == flags)
    return true;
  int given = static_cast<int>((*now & ~kept) | flags);
  return ::ioctl(file, FS_IOC_SETFLAGS, &given) == 0;
}

std::optional<unsigned> keptFlagsOf(const char* fileName) {
  constexpr int options = O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
  Descriptor file{::open(fileName, O_RDONLY | options)};
  if (file.number < 0 && errno == EACCES)
    file.number = ::open(fileName, O_WRONLY | options);
  if (file.number < 0)
    return std::nullopt;
  const std::optional<unsigned> flags = flagsOf(file.number);
  if (!flags)
    return std::nullopt;
  return *flags & kept;
}
