/*
 * Opens the menu's top-level toolkit menu at the given desktop point, converted to host
 * coordinates.
 */
#include "IPopUpMenu.h"

#include <QMenu>

#include "DesktopPoint.h"

IPopUpMenu::IPopUpMenu(IWindow* owner, unsigned long id, const Style&) : IMenu(owner, id) {}

void IPopUpMenu::show(const IPoint& position) {
  topLevel().popup(toHostPoint(position));
}
