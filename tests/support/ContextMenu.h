#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include "WaitFor.h"

// Opens pop-up menus and chooses their items as a user does.
class ContextMenu {
public:
  // The pop-up menu that is open, or null.
  static QMenu* shown() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

  // Right-clicks through the window system, which turns the click into a context request;
  // returns the menu that opens.
  static QMenu* rightClick(QWidget* widget, QPoint at = QPoint(5, 5)) {
    QWindow* window = widget->window()->windowHandle();
    QTest::mouseClick(window, Qt::RightButton, {}, window->mapFromGlobal(widget->mapToGlobal(at)));
    return shown();
  }

  // The item of `menu` that shows `text` ("&" before a mnemonic). A missing menu or item fails
  // the test.
  static QAction* item(const QMenu* menu, const QString& text) {
    if (menu != nullptr) {
      for (QAction* action : menu->actions())
        if (action->text() == text)
          return action;
    }
    ADD_FAILURE() << "no menu item " << text.toStdString();
    return nullptr;
  }

  // Clicks the item as a user does; returns the menu that is open afterwards.
  static QMenu* choose(QMenu* menu, const QString& text) {
    if (QAction* action = item(menu, text))
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    return shown();
  }

  // Clicks an item that has a submenu; returns the submenu once the toolkit has opened it,
  // after its short delay, or null.
  static QMenu* openSubmenu(QMenu* menu, const QString& text) {
    QAction* action = item(menu, text);
    QMenu* submenu = action == nullptr ? nullptr : action->menu();
    if (submenu == nullptr) {
      ADD_FAILURE() << "no submenu " << text.toStdString();
      return nullptr;
    }
    choose(menu, text);
    return waitFor([submenu] { return shown() == submenu; }) ? submenu : nullptr;
  }

  static void closeAll() {
    while (QWidget* popup = QApplication::activePopupWidget())
      popup->close();
  }
};
