#include "ResourceModuleImage.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace {
// The format's numbers are big-endian, of 2 or 4 bytes.
class Image {
public:
  explicit Image(std::string_view bytes) : bytes(bytes) {}

  std::uint64_t size() const { return bytes.size(); }
  bool holds(std::uint64_t at, std::uint64_t length) const {
    return at <= size() && length <= size() - at;
  }
  // The number at `at`, or nothing when it does not lie inside the image.
  std::optional<std::uint64_t> number(std::uint64_t at, int length) const {
    if (!holds(at, static_cast<std::uint64_t>(length)))
      return std::nullopt;
    std::uint64_t value = 0;
    for (int i = 0; i < length; ++i)
      value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  }

private:
  std::string_view bytes;
};

// Entry flags.
constexpr std::uint64_t directory = 0x02;

// A name: its length in UTF-16 units, a hash, then the units.
bool holdsName(const Image& image, std::uint64_t names, std::uint64_t offset) {
  const std::optional<std::uint64_t> length = image.number(names + offset, 2);
  return length && image.holds(names + offset + 6, 2 * *length);
}

// Data: its length, then the bytes.
bool holdsData(const Image& image, std::uint64_t data, std::uint64_t offset) {
  const std::optional<std::uint64_t> length = image.number(data + offset, 4);
  return length && image.holds(data + offset + 4, *length);
}
} // namespace

bool isSoundModuleImage(std::string_view bytes) {
  const Image image(bytes);
  if (bytes.substr(0, 4) != "qres")
    return false;
  const auto version = image.number(4, 4);
  const auto tree = image.number(8, 4);
  const auto data = image.number(12, 4);
  const auto names = image.number(16, 4);
  if (!version || *version < 1 || *version > 3 || !tree || !data || !names)
    return false;
  if (*version >= 3 && !image.number(20, 4))  // the format's flags
    return false;

  // Entries are numbered from the root, 0, a directory. Each directory lists a run of one or
  // more entries after its own, so no entry can hold itself.
  const std::uint64_t entrySize = *version >= 2 ? 22 : 14;
  if (!image.holds(*tree, entrySize))
    return false;
  const std::uint64_t entries = (image.size() - *tree) / entrySize;
  std::vector<bool> listed(entries, false);
  std::vector<std::uint64_t> pending{0};
  listed[0] = true;
  while (!pending.empty()) {
    const std::uint64_t entry = pending.back();
    pending.pop_back();
    const std::uint64_t at = *tree + entry * entrySize;
    const std::uint64_t flags = *image.number(at + 4, 2);
    if (!holdsName(image, *names, *image.number(at, 4)))
      return false;
    if ((flags & directory) == 0) {
      if (entry == 0 || !holdsData(image, *data, *image.number(at + 10, 4)))
        return false;
      continue;
    }
    const std::uint64_t count = *image.number(at + 6, 4);
    const std::uint64_t first = *image.number(at + 10, 4);
    if (count == 0 || first <= entry || first > entries || count > entries - first)
      return false;
    for (std::uint64_t child = first; child < first + count; ++child) {
      if (!listed[child]) {
        listed[child] = true;
        pending.push_back(child);
      }
    }
  }
  return true;
}
