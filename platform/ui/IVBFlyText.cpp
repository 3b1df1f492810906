/*
 * Builds the fly-over help handler on the owner with both string-table offsets, and passes each
 * setting on to it.
 */
#include "IVBFlyText.h"

IVBFlyText::IVBFlyText(IWindow* owner) : handler(owner, flyTextOffset, longTextOffset) {}

IVBFlyText& IVBFlyText::setLongTextControl(IInfoArea* control) {
  handler.setLongTextControl(control);
  return *this;
}

IInfoArea* IVBFlyText::longTextControl() const {
  return handler.longTextControl();
}

IVBFlyText& IVBFlyText::setFont(const IFont& font) {
  handler.setFont(font);
  return *this;
}
