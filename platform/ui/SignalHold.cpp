/*
 * Blocks one signal for the object's lifetime. The constructor notes whether it was already
 * pending, and the destructor takes only an instance raised meanwhile before it restores the
 * earlier mask.
 */
#include "SignalHold.h"

#include <pthread.h>

#include <cerrno>
#include <ctime>

SignalHold::SignalHold(int number) : number(number) {
  sigemptyset(&held);
  sigaddset(&held, number);
  wasPending = isPending();
  pthread_sigmask(SIG_BLOCK, &held, &previous);
}

SignalHold::~SignalHold() {
  const int savedErrno = errno;
  if (!wasPending && isPending()) {
    const timespec now{};
    // A zero timeout makes the wait take the pending signal without blocking.
    sigtimedwait(&held, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = savedErrno;
}

bool SignalHold::isPending() const {
  sigset_t pending;
  sigpending(&pending);
  return sigismember(&pending, number) == 1;
}
