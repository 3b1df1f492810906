/*
 * Flips y about the desktop window's bottom row, read at each call: with height 768, desktop y 0
 * is host y 767.
 */
#include "DesktopPoint.h"

#include "IWindow.h"

static long bottomRow() {
  return IWindow::desktopWindow()->size().height() - 1;
}

QPoint toHostPoint(const IPoint& point) {
  return QPoint(static_cast<int>(point.x()), static_cast<int>(bottomRow() - point.y()));
}

IPoint toDesktopPoint(const QPoint& point) {
  return IPoint(point.x(), bottomRow() - point.y());
}
