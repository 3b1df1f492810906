#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyCombination>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "WaitFor.h"

// Presses keys as a keyboard user does: each goes to the window that has the keyboard, along
// the window system's path, where shortcuts act and the menu key asks for a pop-up menu (first,
// as on X11). After each key the user waits until no button is held down, as one sees a button
// that its mnemonic pressed click.
class Keyboard {
public:
  // Characters typed one after another, or one key with its modifiers.
  struct Keys {
    Keys(const char* characters) : characters(characters) {}
    Keys(QKeyCombination key) : key(key) {}
    Keys(Qt::Key key) : key(key) {}
    const char* characters = nullptr;
    QKeyCombination key;
  };

  static void press(const std::vector<Keys>& keys) {
    for (const Keys& each : keys) {
      if (each.characters == nullptr) {
        press(each.key);
        continue;
      }
      for (const char* c = each.characters; *c != '\0'; ++c) {
        if (QWindow* window = keyboardWindow())
          QTest::keyClick(window, *c);
        waitForTheButtons();
      }
    }
  }

private:
  static void press(QKeyCombination key) {
    QWindow* window = keyboardWindow();
    if (window == nullptr)
      return;
    if (key.key() == Qt::Key_Menu) {
      QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos(),
                                key.keyboardModifiers());
      QSpontaneKeyEvent::setSpontaneous(&request);  // from the window system, as the keys are
      qApp->notify(window, &request);
    }
    QTest::keyClick(window, key.key(), key.keyboardModifiers());
    waitForTheButtons();
  }

  static QWindow* keyboardWindow() {
    QWindow* window = QGuiApplication::focusWindow();
    if (window == nullptr)
      ADD_FAILURE() << "no window has the keyboard";
    return window;
  }

  static void waitForTheButtons() {
    EXPECT_TRUE(waitFor([] {
      const QWidgetList widgets = QApplication::allWidgets();
      return std::none_of(widgets.begin(), widgets.end(), [](QWidget* widget) {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        return button != nullptr && button->isDown();
      });
    })) << "a button stays down";
  }
};
