#pragma once

#include "IHandler.h"

class IPopUpMenu;

// Opens its pop-up menu at the pointer when a window it is attached to asks for its context
// menu (a right click or the menu key), in place of any menu of the window's own.
class IVBPopupMenuHandler : public IHandler {
public:
  explicit IVBPopupMenuHandler(IPopUpMenu* menu) : menu(menu) {}

protected:
  bool dispatchHandlerEvent(QEvent& event) override;

private:
  IPopUpMenu* menu;
};
