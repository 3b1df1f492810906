#pragma once

#include <chrono>
#include <string>
#include <string_view>

// A file or device opened for writing that never holds the program: the open does not wait
// for a device that is not ready, a write fails once the device has taken nothing for a
// while, and a reader that has gone away fails the write instead of ending the program. While
// a write waits on its device, the program's windows go on painting and the user's input is
// held (see InputHold). A failed call leaves errno saying why.
class DeviceOutput {
public:
  // How long a device may take no data before the write gives up on it.
  static constexpr std::chrono::milliseconds stallLimit = std::chrono::seconds(10);

  // What the open does to what is there.
  enum class Opening {
    emptying,            // an existing file or device, emptied
    creatingOrEmptying,  // the same, and a missing file is made
    keeping,             // an existing regular file only, its contents kept for replaceContents
  };

  DeviceOutput(const std::string& path, Opening opening,
               std::chrono::milliseconds stallLimit = DeviceOutput::stallLimit);
  ~DeviceOutput();
  DeviceOutput(const DeviceOutput&) = delete;
  DeviceOutput& operator=(const DeviceOutput&) = delete;

  bool isOpen() const { return descriptor >= 0; }
  // Hands over every byte, or returns false.
  bool write(std::string_view bytes);
  // Makes a file opened with Opening::keeping hold exactly `bytes`, on the disk. Room for them
  // is reserved first, so that a full disk or quota fails the call before anything of the old
  // contents is touched; they are then written over the old ones, the file is cut to their
  // length and synced. Past the reservation only an I/O error can fail it, part way.
  bool replaceContents(std::string_view bytes);
  // False when the device reports a failure as it is closed.
  bool close();

private:
  // Runs the program's events until the device can take bytes (when `watch`) or `wait` has
  // passed; true when the device said it can.
  bool waitForDevice(std::chrono::milliseconds wait, bool watch);

  int descriptor;
  std::chrono::milliseconds stall;
};
