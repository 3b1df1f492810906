#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <string>

// Finds the main window's controls by their window ids and works them as a user would.
class OrvaneDriver {
public:
  explicit OrvaneDriver(QWidget* frame) : frame(frame) {}

  // The shown main window "Orvane", or null.
  static QWidget* shownWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == "15000" && widget->isVisible())
        return widget;
    return nullptr;
  }

  // Runs `steps` on the main window as soon as it is shown, from the event loop that shows it.
  static void whenShown(std::function<void(OrvaneDriver&)> steps) {
    QTimer::singleShot(0, [steps] {
      if (QWidget* window = shownWindow()) {
        OrvaneDriver driver(window);
        steps(driver);
      } else {
        whenShown(steps);
      }
    });
  }

  QLineEdit* phraseField() const { return frame->findChild<QLineEdit*>("15017"); }
  QPlainTextEdit* bannerEdit() const { return frame->findChild<QPlainTextEdit*>("15018"); }
  QAbstractButton* button(const char* id) const { return frame->findChild<QAbstractButton*>(id); }

  void typePhrase(const QString& phrase) {
    phraseField()->clear();
    QTest::keyClicks(phraseField(), phrase);
  }
  void pressGenerate() { QTest::mouseClick(button("15021"), Qt::LeftButton); }
  void pressExit() { QTest::mouseClick(button("15026"), Qt::LeftButton); }
  std::string result() const { return bannerEdit()->toPlainText().toStdString(); }
  // Selects the result field's text from position `from` to `to` with the keyboard.
  void selectResult(int from, int to) {
    QTest::keyClick(bannerEdit(), Qt::Key_Home, Qt::ControlModifier);
    for (int at = 0; at < from; ++at)
      QTest::keyClick(bannerEdit(), Qt::Key_Right);
    for (int at = from; at < to; ++at)
      QTest::keyClick(bannerEdit(), Qt::Key_Right, Qt::ShiftModifier);
  }
  // The result field's text area, where the pointer and a right click land.
  QWidget* resultArea() const { return bannerEdit()->viewport(); }

  // The pop-up menu that is open, or null.
  static QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
  // Right-clicks through the window system, which turns the click into a context request;
  // returns the menu that opens.
  static QMenu* rightClick(QWidget* widget, QPoint at = QPoint(5, 5)) {
    QWindow* window = widget->window()->windowHandle();
    QTest::mouseClick(window, Qt::RightButton, {}, window->mapFromGlobal(widget->mapToGlobal(at)));
    return openMenu();
  }
  // The item of `menu` that shows `text` ("&" before a mnemonic), or null.
  static QAction* item(const QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
      if (action->text() == text)
        return action;
    return nullptr;
  }
  // Clicks the item as a user does; returns the menu that is open afterwards. A missing menu
  // or item fails the test.
  static QMenu* choose(QMenu* menu, const QString& text) {
    QAction* action = menu == nullptr ? nullptr : item(menu, text);
    if (action == nullptr) {
      ADD_FAILURE() << "no menu item " << text.toStdString();
      return openMenu();
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    return openMenu();
  }

  // Clicks an item that has a submenu; returns the submenu once the toolkit has opened it,
  // or null.
  static QMenu* openSubmenu(QMenu* menu, const QString& text) {
    QAction* action = menu == nullptr ? nullptr : item(menu, text);
    QMenu* submenu = action == nullptr ? nullptr : action->menu();
    if (submenu == nullptr) {
      ADD_FAILURE() << "no submenu " << text.toStdString();
      return nullptr;
    }
    choose(menu, text);
    return QTest::qWaitFor([submenu] { return openMenu() == submenu; }) ? submenu : nullptr;
  }
  static void closeMenus() {
    while (QWidget* popup = QApplication::activePopupWidget())
      popup->close();
  }

  // Runs `steps`, closing each modal window that opens meanwhile as a user dismisses it;
  // returns the titles of those windows, in order.
  static QStringList modalsDismissedDuring(const std::function<void()>& steps) {
    QStringList titles;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&titles] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        titles << modal->windowTitle();
        modal->close();
      }
    });
    watch.start(10);
    steps();
    return titles;
  }

  // Runs `act` on the next modal widget of type W once it is shown and active, as a user who
  // answers it. The watch ends with the window.
  template <class W>
  void whenModalShown(std::function<void(W&)> act) {
    auto* poll = new QTimer(frame);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
      auto* widget = qobject_cast<W*>(QApplication::activeModalWidget());
      if (widget == nullptr || !widget->isActiveWindow())
        return;
      poll->stop();
      poll->deleteLater();
      act(*widget);
    });
    poll->start(10);
  }

  QWidget* const frame;
};
