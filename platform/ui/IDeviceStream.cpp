#include "IDeviceStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

namespace {
struct Device {
  const char* name;
  const char* path;
};

// The host's parallel printer ports and serial lines; PRN is the first printer port.
const Device devices[] = {
    {"PRN", "/dev/lp0"},    {"LPT1", "/dev/lp0"},   {"LPT2", "/dev/lp1"},
    {"LPT3", "/dev/lp2"},   {"COM1", "/dev/ttyS0"}, {"COM2", "/dev/ttyS1"},
    {"COM3", "/dev/ttyS2"}, {"COM4", "/dev/ttyS3"},
};

struct DeviceFile {
  std::string path;
  bool chosenByUser;
};

std::optional<DeviceFile> deviceFileOf(const IString& deviceName) {
  for (const Device& device : devices) {
    if (deviceName != device.name)
      continue;
    const char* chosen = std::getenv(("ORVANE_DEVICE_" + deviceName).c_str());
    if (chosen != nullptr && *chosen != '\0')
      return DeviceFile{chosen, true};
    return DeviceFile{device.path, false};
  }
  return std::nullopt;
}

// The open device, or -1.
int openDevice(const IString& deviceName) {
  const std::optional<DeviceFile> file = deviceFileOf(deviceName);
  if (!file)
    return -1;
  // A missing device node is not made: a plain file in its place would swallow the output and
  // report success. A serial line never becomes the program's controlling terminal, and the
  // open does not wait for a line without carrier, which would hold the window; the writes
  // that follow wait for the device as usual.
  const int flags = O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK |
                    (file->chosenByUser ? O_CREAT : 0);
  int descriptor;
  do
    descriptor = ::open(file->path.c_str(), flags, 0666);
  while (descriptor < 0 && errno == EINTR);
  if (descriptor >= 0)
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  return descriptor;
}
} // namespace

// Collects the stream's bytes, each LF preceded by CR, and hands them to the device on a flush,
// when a chunk is full and at the close.
class DeviceBuffer : public std::streambuf {
public:
  explicit DeviceBuffer(int descriptor) : descriptor(descriptor) {}
  ~DeviceBuffer() override { close(); }

  bool isOpen() const { return descriptor >= 0; }
  // False when output could not be handed over or the device not be closed.
  bool close();

protected:
  int_type overflow(int_type byte) override;
  int sync() override { return handOver() ? 0 : -1; }

private:
  static constexpr std::size_t chunkSize = 4096;

  bool handOver();

  int descriptor;
  std::string pending;
};

DeviceBuffer::int_type DeviceBuffer::overflow(int_type byte) {
  if (traits_type::eq_int_type(byte, traits_type::eof()))
    return sync() == 0 ? traits_type::not_eof(byte) : traits_type::eof();
  const char character = traits_type::to_char_type(byte);
  if (character == '\n')
    pending += '\r';
  pending += character;
  if (pending.size() >= chunkSize && !handOver())
    return traits_type::eof();
  return byte;
}

bool DeviceBuffer::handOver() {
  std::size_t done = 0;
  while (done < pending.size()) {
    const ssize_t written = ::write(descriptor, pending.data() + done, pending.size() - done);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0) {
      pending.clear();  // a device that refused once gets none of the rest
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  pending.clear();
  return true;
}

bool DeviceBuffer::close() {
  if (!isOpen())
    return false;
  const bool handedOver = handOver();
  const bool closed = ::close(descriptor) == 0;
  descriptor = -1;
  return handedOver && closed;
}

IDeviceStream::IDeviceStream(const IString& deviceName)
    : std::ostream(nullptr), buffer(std::make_unique<DeviceBuffer>(openDevice(deviceName))) {
  rdbuf(buffer.get());
  if (!buffer->isOpen())
    setstate(failbit);
}

IDeviceStream::~IDeviceStream() = default;

void IDeviceStream::close() {
  if (!buffer->close())
    setstate(failbit);
}
