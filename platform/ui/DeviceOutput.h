#pragma once

#include <chrono>
#include <string>
#include <string_view>

// A file or device opened for writing that never holds the program: the open does not wait
// for a device that is not ready, a write fails once the device has taken nothing for a
// while, and a reader that has gone away fails the write instead of ending the program.
// A failed call leaves errno saying why.
class DeviceOutput {
public:
  // How long a device may take no data before the write gives up on it.
  static constexpr std::chrono::milliseconds stallLimit = std::chrono::seconds(10);

  // Opens `path` for writing only and empties it; `create` makes a missing file.
  DeviceOutput(const std::string& path, bool create,
               std::chrono::milliseconds stallLimit = DeviceOutput::stallLimit);
  ~DeviceOutput();
  DeviceOutput(const DeviceOutput&) = delete;
  DeviceOutput& operator=(const DeviceOutput&) = delete;

  bool isOpen() const { return descriptor >= 0; }
  // Hands over every byte, or returns false.
  bool write(std::string_view bytes);
  // False when the device reports a failure as it is closed.
  bool close();

private:
  int descriptor;
  std::chrono::milliseconds stall;
};
