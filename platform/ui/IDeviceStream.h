#pragma once

#include <memory>
#include <ostream>

#include "IString.h"

class DeviceBuffer;

// A text-mode output stream on a device that the program names as DOS does: "PRN", "LPT1" to
// "LPT3" and "COM1" to "COM4". Each name stands for a file of the host (see IDeviceStream.cpp)
// that the user may point elsewhere with the environment variable ORVANE_DEVICE_<name>. Any
// other name is refused, so that no text from outside the program can choose a file.
//
// The device is opened for writing only and truncated; a file named by the environment is
// created when missing. A device that cannot be opened leaves the stream failed and nothing is
// written anywhere. Every LF goes out as CR LF, every other byte unchanged. Output is buffered
// until a flush (endl), a close or the end of the stream. A device that refuses bytes, takes
// none for DeviceOutput::stallLimit or whose reader has gone turns the stream bad.
class IDeviceStream : public std::ostream {
public:
  explicit IDeviceStream(const IString& deviceName);
  ~IDeviceStream() override;

  // Hands over pending output and closes the device; a failure turns the stream failed.
  void close();

private:
  std::unique_ptr<DeviceBuffer> buffer;
};
