#include "DeviceOutput.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>

namespace {
// Holds SIGPIPE back from this thread while it lives, and takes one raised meanwhile before it
// ends: a write to a pipe whose reader has gone then fails with EPIPE.
class PipeSignalHold {
public:
  PipeSignalHold() {
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    wasPending = isPending();
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  }
  ~PipeSignalHold() {
    const int savedErrno = errno;
    if (!wasPending && isPending()) {
      const timespec now{};
      sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = savedErrno;
  }
  PipeSignalHold(const PipeSignalHold&) = delete;
  PipeSignalHold& operator=(const PipeSignalHold&) = delete;

private:
  bool isPending() const {
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, SIGPIPE) == 1;
  }

  sigset_t pipeSignal, previous;
  bool wasPending;
};

// Some drivers call a busy device ready and then refuse the bytes again; between such tries
// the write pauses instead of spinning.
constexpr int falseReadyPauseMs = 20;
} // namespace

DeviceOutput::DeviceOutput(const std::string& path, bool create, std::chrono::milliseconds stall)
    : stall(stall) {
  // A serial line never becomes the program's controlling terminal, and the open does not wait
  // for a line without carrier or a pipe without a reader. The descriptor stays non-blocking,
  // so that each write can be bounded in time.
  const int flags =
      O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | (create ? O_CREAT : 0);
  do
    descriptor = ::open(path.c_str(), flags, 0666);
  while (descriptor < 0 && errno == EINTR);
}

DeviceOutput::~DeviceOutput() {
  close();
}

bool DeviceOutput::write(std::string_view bytes) {
  if (!isOpen()) {
    errno = EBADF;
    return false;
  }
  const PipeSignalHold hold;
  using Clock = std::chrono::steady_clock;
  Clock::time_point lastTaken = Clock::now();
  bool saidReady = false;
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      lastTaken = Clock::now();
      saidReady = false;
      continue;
    }
    if (written < 0 && errno == EINTR)
      continue;
    if (written < 0 && errno != EAGAIN)
      return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        stall - (Clock::now() - lastTaken));
    if (left.count() <= 0) {
      errno = ETIMEDOUT;
      return false;
    }
    const int waitMs = static_cast<int>(left.count());
    if (saidReady) {
      ::poll(nullptr, 0, std::min(waitMs, falseReadyPauseMs));
      saidReady = false;
    } else {
      pollfd ready{descriptor, POLLOUT, 0};
      saidReady = ::poll(&ready, 1, waitMs) > 0;
    }
  }
  return true;
}

bool DeviceOutput::close() {
  if (!isOpen())
    return false;
  const bool closed = ::close(descriptor) == 0;
  descriptor = -1;
  return closed;
}
