#include "DeviceOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <optional>

#include "InputHold.h"
#include "SignalHold.h"
#include "Uninterrupted.h"

namespace {
// Some drivers call a busy device ready and then refuse the bytes again; between such tries
// the write pauses instead of spinning.
constexpr std::chrono::milliseconds falseReadyPause(20);
} // namespace

DeviceOutput::DeviceOutput(const std::string& path, Opening opening,
                           std::chrono::milliseconds stall)
    : stall(stall) {
  // A serial line never becomes the program's controlling terminal, and the open does not wait
  // for a line without carrier or a pipe without a reader. The descriptor stays non-blocking,
  // so that each write can be bounded in time.
  const int flags = O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK |
                    (opening == Opening::creatingOrEmptying ? O_CREAT : 0);
  descriptor = uninterrupted([&] { return ::open(path.c_str(), flags, 0666); });
  if (isOpen() && !sendBytesAsWritten()) {
    const int error = errno;
    close();
    errno = error;
  }
}

bool DeviceOutput::sendBytesAsWritten() {
  termios settings;
  if (::tcgetattr(descriptor, &settings) != 0)
    return true;  // not a terminal
  if ((settings.c_oflag & OPOST) == 0)
    return true;
  terminalSettings = settings;
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  const SignalHold stop(SIGTTOU);
  // The call succeeds where any part of the change was made, so the settings are read back.
  if (::tcsetattr(descriptor, TCSANOW, &settings) != 0 || ::tcgetattr(descriptor, &settings) != 0)
    return false;
  if ((settings.c_oflag & OPOST) == 0)
    return true;
  errno = EIO;
  return false;
}

DeviceOutput::~DeviceOutput() {
  close();
}

bool DeviceOutput::write(std::string_view bytes) {
  if (!isOpen()) {
    errno = EBADF;
    return false;
  }
  // A reader that has gone away, or a file past the file size limit, fails the write with
  // EPIPE or EFBIG instead of ending the program.
  const SignalHold pipeSignal(SIGPIPE);
  const SignalHold fileSizeLimit(SIGXFSZ);
  stalled = false;
  std::optional<InputHold> heldInput;  // from the first wait on
  using Clock = std::chrono::steady_clock;
  Clock::time_point lastTaken = Clock::now();
  bool saidReady = false;
  while (!bytes.empty()) {
    const ssize_t written =
        uninterrupted([&] { return ::write(descriptor, bytes.data(), bytes.size()); });
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      lastTaken = Clock::now();
      saidReady = false;
      continue;
    }
    if (written < 0 && errno != EAGAIN)
      return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        stall - (Clock::now() - lastTaken));
    if (left.count() <= 0) {
      stalled = true;
      errno = ETIMEDOUT;
      return false;
    }
    if (!heldInput)
      heldInput.emplace();
    if (saidReady) {
      waitForDevice(std::min(left, falseReadyPause), false);
      saidReady = false;
    } else {
      saidReady = waitForDevice(left, true);
    }
  }
  return true;
}

bool DeviceOutput::waitForDevice(std::chrono::milliseconds wait, bool watch) {
  QEventLoop loop;
  bool ready = false;
  QSocketNotifier device(descriptor, QSocketNotifier::Write);
  device.setEnabled(watch);
  QObject::connect(&device, &QSocketNotifier::activated, &loop, [&] {
    ready = true;
    loop.quit();
  });
  QTimer::singleShot(wait, &loop, &QEventLoop::quit);
  loop.exec();
  return ready;
}

bool DeviceOutput::close() {
  if (!isOpen())
    return false;
  // Output already written has been processed as it went into the terminal, so the settings
  // are put back at once rather than after it has drained, which a stopped line never does.
  const SignalHold stop(SIGTTOU);
  const bool restored =
      !terminalSettings || ::tcsetattr(descriptor, TCSANOW, &*terminalSettings) == 0;
  const int error = errno;
  const bool closed = ::close(descriptor) == 0;
  if (!restored)
    errno = error;
  descriptor = -1;
  terminalSettings.reset();
  return restored && closed;
}
