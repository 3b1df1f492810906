#pragma once

#include <csignal>

// Holds a signal back from this thread while it lives, and takes one raised meanwhile before it
// ends, so that the call that raised it fails with its error instead. With SIGPIPE held, a write
// to a pipe whose reader has gone fails with EPIPE; with SIGXFSZ held, a write past the file size
// limit fails with EFBIG; with SIGTTOU held, the settings of the terminal that the program was
// started from change even while it runs in the background, instead of the program being
// stopped.
class SignalHold {
public:
  explicit SignalHold(int number);
  ~SignalHold();
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;

private:
  bool isPending() const;

  int number;
  sigset_t held, previous;
  bool wasPending;
};
