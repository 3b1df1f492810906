#pragma once

class HeldInput;

// Keeps the program's windows alive but out of the user's hands while it lives, as when the
// program waits on a slow device: they go on painting and resizing, and the pointer shows that
// the program is busy. Meanwhile
// - keys (and text from an input method) are kept, and handed on in order to the windows they
//   were typed into once the hold has ended and no modal window stands in their way;
// - clicks, the wheel, pop-up requests and drops are refused;
// - a request to close a window is kept and carried out after the keys.
// Holds may nest; the pointer and the input go back to normal when the outermost one ends.
class InputHold {
public:
  InputHold();
  ~InputHold();
  InputHold(const InputHold&) = delete;
  InputHold& operator=(const InputHold&) = delete;

private:
  HeldInput* held;  // outlives the hold until what it kept has been handed on
};
