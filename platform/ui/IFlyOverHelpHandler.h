#pragma once

#include <QPointer>
#include <memory>

#include "IString.h"

class IFont;
class IInfoArea;
class IWindow;
class PointerWatcher;
class QLabel;

// Fly-over help for a frame. When the pointer rests over a window inside the frame while the
// frame is the active window, the handler reads two texts of that window's id from the current
// application's user resource library: the fly-over text (id + flyTextOffset), shown in a small
// window next to the pointer when it is not empty, and the long text (id + longTextOffset),
// written to the long-text control. A part of a control that has no id of its own counts as
// the nearest window around it that has one. A missing entry reads as empty.
class IFlyOverHelpHandler {
public:
  // Watches the pointer over `frame` until the handler is destroyed.
  IFlyOverHelpHandler(IWindow* frame, unsigned long flyTextOffset, unsigned long longTextOffset);
  ~IFlyOverHelpHandler();
  IFlyOverHelpHandler(const IFlyOverHelpHandler&) = delete;
  IFlyOverHelpHandler& operator=(const IFlyOverHelpHandler&) = delete;

  // Only records the control; until one is set, long texts are written nowhere.
  IFlyOverHelpHandler& setLongTextControl(IInfoArea* control);
  IInfoArea* longTextControl() const { return longText; }
  // The font of the fly-over window.
  IFlyOverHelpHandler& setFont(const IFont& font);

private:
  friend class PointerWatcher;
  void pointerRested();
  void showFlyText(const IString& text);
  void hideFlyText();

  std::unique_ptr<PointerWatcher> watcher;
  QPointer<QLabel> flyWindow;  // dies with the frame's widget
  IInfoArea* longText = nullptr;
  unsigned long flyTextOffset;
  unsigned long longTextOffset;
};
