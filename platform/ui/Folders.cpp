#include "Folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "FileBytes.h"

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string inFolder(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool isAppendOnly(const std::string& folder) {
  struct statx status;
  return ::statx(AT_FDCWD, folder.c_str(), 0, 0, &status) == 0 &&
         (status.stx_attributes & status.stx_attributes_mask & STATX_ATTR_APPEND) != 0;
}

bool syncFolder(const std::string& folder, int member) {
  const Descriptor file{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  // A folder that may be written to but not read, such as a drop box, cannot be opened to be
  // synced; its whole file system is synced instead.
  if (file.number < 0)
    return errno == EACCES && ::syncfs(member) == 0;
  // A file system that cannot sync a folder says so with EINVAL, and keeps names by its own rules.
  return ::fsync(file.number) == 0 || errno == EINVAL;
}
