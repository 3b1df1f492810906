/*
 * Tests the entry field's limit and its code page 437 hand-over. Typed, pasted and set text is cut
 * at the limit, counted in characters rather than UTF-16 units. text() gives one byte per
 * character, with '?' for characters the code page lacks, and setText shows code page bytes as
 * Unicode. The tab-stop style decides whether Tab can focus the field.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include "IEntryField.h"
#include "Typing.h"

namespace {
// The field's widget is a QLineEdit, and this gives the tests its Unicode text and its cursor.
QLineEdit* lineEdit(const IEntryField& field) {
  return static_cast<QLineEdit*>(field.widget());
}

TEST(EntryFieldTest, TypingStopsAtTheLimit) {
  IEntryField field(1, IWindow::desktopWindow(), IWindow::desktopWindow());
  field.setLimit(254);
  QTest::keyClicks(field.widget(), QString(300, u'a'));
  // The limit reads back as set, though 300 keys were typed.
  EXPECT_EQ(field.limit(), 254u);
  EXPECT_EQ(field.text(), std::string(254, 'a'));
}

// Each character counts once, as the one code that the program gets for it: U+1F600 too,
// which takes two UTF-16 units.
TEST(EntryFieldTest, LimitCountsCodePageCharacters) {
  // One character but two UTF-16 units, so a limit counted in units would admit only 127 of them
  // instead of 254.
  const QString smile = QString::fromUtf8("😀");
  IEntryField field(1, IWindow::desktopWindow(), IWindow::desktopWindow());
  field.setLimit(254);
  typeCharacters(field.widget(), smile.repeated(300));
  // Code page 437 has no code for it, so each of the 254 kept characters is handed over as '?'.
  EXPECT_EQ(field.text(), std::string(254, '?'));
  EXPECT_EQ(lineEdit(field)->text(), smile.repeated(254));
}

// What goes beyond the limit is cut where the edit ends, never a half character.
TEST(EntryFieldTest, EditsStopAtTheLimit) {
  const QString smile = QString::fromUtf8("😀");
  const auto paste = [](QLineEdit* edit, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  };
  struct Case {
    const char* name;
    QString before;
    int cursor;
    std::function<void(QLineEdit*)> edit;
    QString after;
  };
  // With a limit of 3: "a" plus a paste at cursor 1 has room for 2 more, so "b" and the smile stay
  // and "cd" is dropped. "ad" leaves room for 1, so only "b" goes in before "d".
  const Case cases[] = {
      {"typing into a full field", "ab" + smile, 1, [](QLineEdit* e) { typeCharacters(e, "x"); },
       "ab" + smile},
      {"a paste keeps its start", "a", 1, [&](QLineEdit* e) { paste(e, "b" + smile + "cd"); },
       "ab" + smile},
      {"a paste in the middle", "ad", 1, [&](QLineEdit* e) { paste(e, "bc" + smile); }, "abd"},
      {"text that is set", "", 0, [](QLineEdit* e) { e->setText("abcdef"); }, "abc"},
  };
  for (const Case& c : cases) {
    IEntryField field(1, IWindow::desktopWindow(), IWindow::desktopWindow());
    field.setLimit(3);
    // The text before the edit is set on the QLineEdit directly, and the cursor then marks where
    // the edit lands.
    lineEdit(field)->setText(c.before);
    lineEdit(field)->setCursorPosition(c.cursor);
    c.edit(lineEdit(field));
    EXPECT_EQ(lineEdit(field)->text(), c.after) << c.name;
  }
}

TEST(EntryFieldTest, TextIsHandedOverInCodePage437) {
  struct Case {
    const char* typed;
    const char* codes;
  };
  const Case cases[] = {
      {"Café", "Caf\x82"},
      {"½ ▒ ÿ", "\xAB \xB1 \x98"},
      {"5 €", "5 ?"},  // no code for the euro sign
      {"☺ ▼ ⌂", "\x01 \x1F \x7F"},  // the graphics of codes 1 to 31 and 127
      {"a\U000E0041b", "a?b"},  // a tag character, which the system's converter drops
  };
  for (const Case& c : cases) {
    IEntryField field(1, IWindow::desktopWindow(), IWindow::desktopWindow());
    typeCharacters(field.widget(), QString::fromUtf8(c.typed));
    EXPECT_EQ(field.text(), c.codes) << c.typed;
  }
}

TEST(EntryFieldTest, SetTextShowsCodePage437AsUnicode) {
  IEntryField field(1, IWindow::desktopWindow(), IWindow::desktopWindow());
  // Byte 0x82 is é in code page 437: it shows as Unicode, and text() hands back the same byte.
  field.setText("Caf\x82");
  EXPECT_EQ(lineEdit(field)->text(), QString::fromUtf8("Café"));
  EXPECT_EQ(field.text(), "Caf\x82");
}

TEST(EntryFieldTest, TabStopStyleDecidesWhetherTabReachesTheField) {
  IEntryField plain(1, IWindow::desktopWindow(), IWindow::desktopWindow());
  IEntryField stop(2, IWindow::desktopWindow(), IWindow::desktopWindow(),
                   IRectangle(), IEntryField::defaultStyle() | IWindow::tabStop);
  // Without the tabStop style the field takes focus by click but not by Tab; with it the policy is
  // StrongFocus, which allows both.
  EXPECT_FALSE(plain.widget()->focusPolicy() & Qt::TabFocus);
  EXPECT_TRUE(plain.widget()->focusPolicy() & Qt::ClickFocus);
  EXPECT_EQ(stop.widget()->focusPolicy(), Qt::StrongFocus);
}
} // namespace
