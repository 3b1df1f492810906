#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types `text` key by key, on a keyboard that has each of its characters. Unlike
// QTest::keyClicks it types characters beyond ASCII too, one beyond the Basic Multilingual Plane
// (such as U+1F600) as one key.
inline void typeCharacters(QWidget* widget, const QString& text) {
  for (const char32_t c : text.toUcs4()) {
    const QString character = QString::fromUcs4(&c, 1);
    const Qt::Key key = character.size() == 1
                            ? static_cast<Qt::Key>(character.toUpper()[0].unicode())
                            : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, widget, key, character, Qt::NoModifier);
  }
}
