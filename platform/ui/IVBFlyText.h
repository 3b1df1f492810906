#pragma once

#include "IFlyOverHelpHandler.h"
#include "INotifier.h"

class IFont;
class IInfoArea;
class IWindow;

// The Visual Builder part that gives a frame fly-over help: a window's fly-over text is the
// program's string-table entry at its window id + 5000, its long text the entry at + 10000.
class IVBFlyText : public INotifier {
public:
  static constexpr unsigned long flyTextOffset = 5000;
  static constexpr unsigned long longTextOffset = 10000;

  // Attaches a fly-over help handler to `owner`, the frame.
  explicit IVBFlyText(IWindow* owner);

  // Only records the control, announcing nothing; no long text is written before it is set.
  IVBFlyText& setLongTextControl(IInfoArea* control);
  IInfoArea* longTextControl() const;
  // The font of the fly-over window.
  IVBFlyText& setFont(const IFont& font);

private:
  IFlyOverHelpHandler handler;
};
