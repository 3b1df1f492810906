#pragma once

#include <termios.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// A file or device opened for writing that never holds the program: the open does not wait
// for a device that is not ready, a write fails once the device has taken nothing for a
// while, and a reader that has gone away or a file past the file size limit fails the write
// instead of ending the program. While
// a write waits on its device, the program's windows go on painting and the user's input is
// held (see InputHold). A terminal gets every byte as it is written: its output processing is
// off while the object has it open, and an open fails where it cannot be turned off. A failed
// call leaves errno saying why.
class DeviceOutput {
public:
  // How long a device may take no data before the write gives up on it.
  static constexpr std::chrono::milliseconds stallLimit = std::chrono::seconds(10);

  // What the open does to what is there.
  enum class Opening {
    emptying,            // an existing file or device, emptied
    creatingOrEmptying,  // the same, and a missing file is made
  };

  DeviceOutput(const std::string& path, Opening opening,
               std::chrono::milliseconds stallLimit = DeviceOutput::stallLimit);
  ~DeviceOutput();
  DeviceOutput(const DeviceOutput&) = delete;
  DeviceOutput& operator=(const DeviceOutput&) = delete;

  bool isOpen() const { return descriptor >= 0; }
  // Hands over every byte, or returns false.
  bool write(std::string_view bytes);
  // Whether the last write failed because the device took nothing for the stall limit.
  bool hasStalled() const { return stalled; }
  // Puts back a terminal's settings and closes the device; false when either fails.
  bool close();

private:
  // Runs the program's events until the device can take bytes (when `watch`) or `wait` has
  // passed; true when the device said it can.
  bool waitForDevice(std::chrono::milliseconds wait, bool watch);

  // Turns a terminal's output processing off, keeping its settings for the close; false, errno
  // saying why, where that is refused.
  bool sendBytesAsWritten();

  int descriptor;
  std::chrono::milliseconds stall;
  bool stalled = false;
  std::optional<termios> terminalSettings;  // a terminal's own, while they are changed
};
