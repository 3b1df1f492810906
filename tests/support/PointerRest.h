#pragma once

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "IInfoArea.h"
#include "WaitFor.h"

// Rests the pointer on the windows of an active frame, as a user who wants fly-over help does,
// and reads the help that shows.
class PointerRest {
public:
  // Makes `window` the active window, the only one where help follows the pointer; false if
  // it never becomes active.
  static bool activate(QWidget* window) {
    window->activateWindow();
    return waitForActive(window);
  }

  // Moves the pointer onto `widget` and waits until `infoArea` shows `longText`.
  static bool over(QWidget* widget, QPoint at, const IInfoArea& infoArea,
                   const IString& longText) {
    QTest::mouseMove(widget, at);
    return waitFor([&] { return infoArea.text() == longText; });
  }

  // The fly-over window on show, if any.
  static QLabel* flyWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* label = qobject_cast<QLabel*>(window);
      if (label != nullptr && label->isVisible() && label->windowType() == Qt::ToolTip)
        return label;
    }
    return nullptr;
  }

  static QString flyText() {
    const QLabel* window = flyWindow();
    return window == nullptr ? QString() : window->text();
  }
};
