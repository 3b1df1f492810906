#include "NewFilePlace.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "Folders.h"

namespace {
// As many links as the system follows in one name.
constexpr int linkLimit = 40;
} // namespace

std::optional<std::string> newFilePlace(const char* fileName) {
  std::string place = fileName;
  for (int links = 0; links <= linkLimit; ++links) {
    // A name that ends in a slash names a folder, which no file can be.
    const std::size_t end = place.find_last_not_of('/') + 1;
    const bool namesFolder = end < place.size();
    place.resize(end);
    const std::size_t slash = place.find_last_of('/');
    const std::string name = slash == std::string::npos ? place : place.substr(slash + 1);
    const std::unique_ptr<char, decltype(&std::free)> folder(
        ::realpath(folderOf(place).c_str(), nullptr), &std::free);
    if (folder == nullptr)
      return std::nullopt;
    if (namesFolder || name.empty() || name == "." || name == "..") {
      errno = EISDIR;
      return std::nullopt;
    }
    const std::string path = inFolder(folder.get(), name);
    char text[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), text, sizeof text);
    if (length < 0 && (errno == ENOENT || errno == EINVAL))  // no file yet, or no link
      return path;
    if (length < 0)
      return std::nullopt;
    const std::string leadsTo(text, static_cast<std::size_t>(length));
    place = leadsTo.front() == '/' ? leadsTo : inFolder(folder.get(), leadsTo);
  }
  errno = ELOOP;
  return std::nullopt;
}
