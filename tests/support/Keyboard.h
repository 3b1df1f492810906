#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyCombination>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <vector>

#include "WaitFor.h"

// Presses keys as a keyboard user does: each goes to the window that has the keyboard, along
// the window system's path, where shortcuts act and the menu key asks for a pop-up menu (first,
// as on X11). After each key the user waits until no button is held down, as one sees a button
// that its mnemonic pressed click.
// A dead key (Qt::Key_Dead_Acute, Qt::Key_Dead_Grave) is composed with the next character as
// X11's composing of accents does it for the toolkit: only where the control that has the
// keyboard says that it takes text from an input method; the accented letter then goes to that
// control as such text. Elsewhere the dead key goes as a key without text.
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
        if (const Qt::Key dead = std::exchange(accent, Qt::Key_unknown); dead != Qt::Key_unknown)
          typeAccented(dead, *c);
        else if (QWindow* window = keyboardWindow())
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
    accent = Qt::Key_unknown;  // a key that is no character ends a composition
    if (isDead(key.key()) && takesComposedText(QGuiApplication::focusObject())) {
      accent = key.key();
      return;
    }
    if (key.key() == Qt::Key_Menu) {
      QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos(),
                                key.keyboardModifiers());
      QSpontaneKeyEvent::setSpontaneous(&request);  // from the window system, as the keys are
      qApp->notify(window, &request);
    }
    if (isDead(key.key()))
      QTest::sendKeyEvent(QTest::Click, window, key.key(), QString(), key.keyboardModifiers());
    else
      QTest::keyClick(window, key.key(), key.keyboardModifiers());
    waitForTheButtons();
  }

  static bool isDead(Qt::Key key) {
    return key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay;
  }

  static bool takesComposedText(QObject* control) {
    QInputMethodQueryEvent query(Qt::ImEnabled);
    if (control != nullptr)
      QCoreApplication::sendEvent(control, &query);
    return query.value(Qt::ImEnabled).toBool();
  }

  // The letter with the accent of the dead key before it, sent as the composing sends it: to
  // the control that has the keyboard, directly.
  static void typeAccented(Qt::Key dead, char letter) {
    const char16_t mark = dead == Qt::Key_Dead_Grave ? u'\u0300' : u'\u0301';
    QInputMethodEvent text;
    text.setCommitString(
        (QString(QChar(letter)) + QChar(mark)).normalized(QString::NormalizationForm_C));
    if (QObject* control = QGuiApplication::focusObject())
      QCoreApplication::sendEvent(control, &text);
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

  static inline Qt::Key accent = Qt::Key_unknown;  // a dead key pressed, waiting for its letter
};
