#pragma once

// Raises a flag for as long as it lives, also when its scope ends in an exception: the guard
// of an operation that must not run again while it runs.
class IScopedFlag {
public:
  explicit IScopedFlag(bool& flag) : flag(flag) { flag = true; }
  ~IScopedFlag() { flag = false; }
  IScopedFlag(const IScopedFlag&) = delete;
  IScopedFlag& operator=(const IScopedFlag&) = delete;

private:
  bool& flag;
};
