#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

// Files may grow to `bytes` only while the object lives, as with `ulimit -f`. A write past that
// raises SIGXFSZ, which ends the process unless the program holds it back.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limited = previous;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &previous); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  // Whether the program has left the signal as it found it: acted on at once, as by default.
  static testing::AssertionResult signalLeftAsItWas() {
    if (std::signal(SIGXFSZ, SIG_DFL) != SIG_DFL)
      return testing::AssertionFailure() << "the signal is still ignored";
    sigset_t blocked, pending;
    pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    sigpending(&pending);
    if (sigismember(&blocked, SIGXFSZ))
      return testing::AssertionFailure() << "the signal is still held back";
    if (sigismember(&pending, SIGXFSZ))
      return testing::AssertionFailure() << "the signal is left for later";
    return testing::AssertionSuccess();
  }

private:
  rlimit previous;
};
