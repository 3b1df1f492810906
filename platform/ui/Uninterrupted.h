#pragma once

#include <cerrno>

// Makes `call`, a system call that fails with -1, again for as long as a signal cuts it short;
// returns what the last call returned, errno saying why where it failed.
template <class Call>
auto uninterrupted(Call call) {
  auto result = call();
  while (result == -1 && errno == EINTR)
    result = call();
  return result;
}
