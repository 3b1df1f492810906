#include "IVBPopupMenuHandler.h"

#include <QContextMenuEvent>
#include <QCursor>

#include "DesktopPoint.h"
#include "IPopUpMenu.h"

bool IVBPopupMenuHandler::dispatchHandlerEvent(QEvent& event) {
  if (event.type() != QEvent::ContextMenu)
    return false;
  // A click's request comes at the click. The menu key's comes at the text cursor, but the
  // menu opens at the pointer all the same.
  auto& request = static_cast<QContextMenuEvent&>(event);
  const bool clicked = request.reason() == QContextMenuEvent::Mouse;
  menu->show(toDesktopPoint(clicked ? request.globalPos() : QCursor::pos()));
  request.accept();
  return true;
}
