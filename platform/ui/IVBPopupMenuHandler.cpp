#include "IVBPopupMenuHandler.h"

#include <QContextMenuEvent>

#include "DesktopPoint.h"
#include "IPopUpMenu.h"

bool IVBPopupMenuHandler::dispatchHandlerEvent(QEvent& event) {
  if (event.type() != QEvent::ContextMenu)
    return false;
  // The window system places a click's request at the click, a menu key's at the pointer.
  auto& request = static_cast<QContextMenuEvent&>(event);
  menu->show(toDesktopPoint(request.globalPos()));
  request.accept();
  return true;
}
