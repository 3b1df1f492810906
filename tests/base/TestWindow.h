#pragma once

#include "INotifier.h"

// A window as the window variable sees one: a notifier with a deletion id of its own. It
// reports its destruction through a flag and counts how often it was shown.
class TestWindow : public INotifier {
public:
  // From an array, not a literal: the id must be one address in every file that uses it.
  static inline const char deleteText[] = "TestWindow::delete";
  static inline const INotificationId deleteId = deleteText;

  explicit TestWindow(bool* destroyed = nullptr) : destroyed(destroyed) {}
  ~TestWindow() override {
    if (destroyed != nullptr)
      *destroyed = true;
  }

  void showModally() { ++timesShown; }

  int timesShown = 0;

private:
  bool* destroyed;
};
