#pragma once

#include "IControl.h"

// A frame with an optional caption, here a divider between controls. Its border colour is
// the colour of the frame.
class IGroupBox : public IControl {
public:
  IGroupBox(unsigned long id, IWindow* parent, IWindow* owner,
            const IRectangle& rect = IRectangle(), const Style& style = defaultStyle());

  static Style defaultStyle() { return visible; }

  // "" shows no caption.
  IGroupBox& setText(const char* text);
};
