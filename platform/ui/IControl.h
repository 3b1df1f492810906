#pragma once

#include "IWindow.h"

// A control: a window made with a style. It takes on the visible and tab-stop values of its
// style; the rest of the style is its class's to read. Controls are sized by their parent's
// layout, so the rectangle that their constructors take is not used.
class IControl : public IWindow {
public:
  Style style() const { return controlStyle; }

protected:
  explicit IControl(const Style& style) : controlStyle(style) {}
  // Attaches `widget` as this control's own and applies the visible and tab-stop styles.
  void attachControl(QWidget* widget, unsigned long id);

private:
  Style controlStyle;
};
