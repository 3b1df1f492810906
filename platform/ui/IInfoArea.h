#pragma once

#include "IString.h"
#include "IWindow.h"

class IFrameWindow;
class QLabel;

// A one-line text area along the bottom of a frame. Its text starts as a single blank.
class IInfoArea : public IWindow {
public:
  IInfoArea(IFrameWindow* frame, unsigned long id);

  // Text in code page 437.
  // An empty text shows as one blank.
  IInfoArea& setText(const char* text);
  IString text() const;

private:
  QLabel* label() const;
};
