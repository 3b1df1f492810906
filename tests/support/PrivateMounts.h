#pragma once

#include <sched.h>
#include <sys/mount.h>

// Moves the test's mounts into a mount namespace of the test process's own, which the host does
// not see and which goes, with every mount in it, when the process ends, however it ends. It
// serves the thread that asks first, which is the one that runs the tests. False, errno saying
// why, where that is refused.
inline bool inPrivateMounts() {
  static const bool entered = ::unshare(CLONE_NEWNS) == 0 &&
                              ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return entered;
}
