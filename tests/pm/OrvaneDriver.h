#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

#include "ContextMenu.h"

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
  void pressPrint() { QTest::mouseClick(button("15025"), Qt::LeftButton); }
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

  // The options menu of the result field, the print button's menu and the options menu's
  // device submenu, each opened as a user does.
  QMenu* openOptionsMenu() const { return ContextMenu::rightClick(resultArea()); }
  QMenu* openPrintMenu() const { return ContextMenu::rightClick(button("15025")); }
  QMenu* openDeviceSubmenu() const {
    return ContextMenu::openSubmenu(openOptionsMenu(), "&Print to");
  }

  QWidget* const frame;
};
