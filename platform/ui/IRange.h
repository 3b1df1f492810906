#pragma once

// A stretch of positions from `start` to `end`.
class IRange {
public:
  IRange(long start, long end) : first(start), last(end) {}

  long start() const { return first; }
  long end() const { return last; }

private:
  long first;
  long last;
};
