#pragma once

#include <Qt>

#include "IControl.h"

class IFrameWindow;
class IToolBarButton;
class QToolBar;

// A bar of tool-bar buttons attached to a frame window. Its style says how every button on it
// shows: bitmap only, text only, or bitmap and text.
class IToolBar : public IControl {
public:
  // Above and below the client the buttons stand in a row, beside it in a column. A floating
  // or hidden tool bar has no place beside the client and is not shown.
  enum Location { aboveClient, belowClient, leftOfClient, rightOfClient, floating, hidden };

  static constexpr Style buttonBitmapVisible{0, 0x4000};
  static constexpr Style buttonTextVisible{0, 0x8000};
  // Overrides the other two, which the constructor then clears.
  static constexpr Style buttonBitmapAndTextVisible{0, 0x10000};

  // Tool bars on one side of the client stand side by side, grouped with the preceding one
  // or not. Throws IInvalidParameter when `frame` has no window.
  IToolBar(unsigned long id, IFrameWindow* frame, Location location = aboveClient,
           bool groupWithPreceding = false, const Style& style = defaultStyle());

  static Style defaultStyle() { return visible | Style(0, 0x2000) | buttonBitmapVisible; }

  // Appends `button`, after a separator when it starts a new group.
  IToolBar& addAsLast(IToolBarButton* button, bool startNewGroup = false);
  IToolBar& setTitle(const char* title);

private:
  QToolBar* toolBar() const;
  Qt::ToolButtonStyle buttonStyle() const;
};
