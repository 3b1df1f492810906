#pragma once

// Keeps the program's windows alive but out of the user's hands while it lives, as when the
// program waits on a slow device: they go on painting and resizing, and the pointer shows that
// the program is busy. Clicks are refused; keys typed meanwhile act afterwards, in order, as if
// typed then:
// - one at a time, each where the keyboard is by then, so that a focus move, a shortcut or a
//   pop-up menu that one of them brings about has taken effect before the next;
// - after a modal window that stands there as the wait ends, such as an error box, has been
//   answered, and only in the window they were typed into: where the user has turned to another
//   window or program, they wait until that window has the keyboard again;
// - an accent typed with a dead key joins the key after it, as typed, and goes on with it;
// - a request to close a window is kept with the keys and acts as it would have after those
//   before it: refused where they opened a modal window, else carried out after them, and the
//   keys typed into the window after it are dropped, as a closed window takes none.
// Until the last kept key has gone on, keys typed meanwhile are kept behind it and clicks are
// refused. Holds may nest; the pointer goes back to normal when the outermost one ends.
// Input is held here rather than left in the window system's queue while the program waits
// (QEventLoop::ExcludeUserInputEvents): from there clicks would act once the wait is over, and
// keys and close requests would be lost to an error box that follows it, which blocks the window
// they were meant for.
class InputHold {
public:
  InputHold();
  ~InputHold();
  InputHold(const InputHold&) = delete;
  InputHold& operator=(const InputHold&) = delete;
};
