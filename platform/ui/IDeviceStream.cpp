#include "IDeviceStream.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "DeviceOutput.h"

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

// The device for `deviceName`; not open when the name is not a device's.
std::unique_ptr<DeviceOutput> openDevice(const IString& deviceName) {
  const std::optional<DeviceFile> file = deviceFileOf(deviceName);
  // A missing device node is not made: a plain file in its place would swallow the output and
  // report success.
  return std::make_unique<DeviceOutput>(file ? file->path : std::string(),
                                        file && file->chosenByUser
                                            ? DeviceOutput::Opening::creatingOrEmptying
                                            : DeviceOutput::Opening::emptying);
}
} // namespace

// Collects the stream's bytes, each LF preceded by CR, and hands them to the device on a flush,
// when a chunk is full and at the close.
class DeviceBuffer : public std::streambuf {
public:
  explicit DeviceBuffer(std::unique_ptr<DeviceOutput> device) : device(std::move(device)) {}
  ~DeviceBuffer() override { close(); }

  bool isOpen() const { return device->isOpen(); }
  // False when output could not be handed over or the device not be closed.
  bool close();

protected:
  int_type overflow(int_type byte) override;
  int sync() override { return handOver() ? 0 : -1; }

private:
  static constexpr std::size_t chunkSize = 4096;

  bool handOver();

  std::unique_ptr<DeviceOutput> device;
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
  const bool handedOver = device->write(pending);
  pending.clear();  // a device that refused once gets none of the rest
  return handedOver;
}

bool DeviceBuffer::close() {
  if (!isOpen())
    return false;
  const bool handedOver = handOver();
  return device->close() && handedOver;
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
