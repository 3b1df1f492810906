#pragma once

#include "IGeometry.h"
#include "IMenu.h"

// A menu that opens where it is asked to, for a window that it sends its commands to.
class IPopUpMenu : public IMenu {
public:
  // Every pop-up menu looks the same: the style is accepted for the caller's sake.
  IPopUpMenu(IWindow* owner, unsigned long id, const Style& style = defaultStyle());

  // Opens the menu with its top-left corner at `position`, in desktop coordinates, and
  // returns at once; the toolkit moves it where it would reach beyond the screen.
  void show(const IPoint& position);
};
