#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "IEntryField.h"

namespace {
// Types `text` key by key, on a keyboard that has each of its characters.
void type(QWidget* widget, const QString& text) {
  for (const QChar c : text)
    QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()),
                        QString(c), Qt::NoModifier);
}

QLineEdit* lineEdit(const IEntryField& field) {
  return static_cast<QLineEdit*>(field.widget());
}

TEST(EntryFieldTest, TypingStopsAtTheLimit) {
  IEntryField field(1, IWindow::desktopWindow(), IWindow::desktopWindow());
  field.setLimit(254);
  QTest::keyClicks(field.widget(), QString(300, u'a'));
  EXPECT_EQ(field.limit(), 254u);
  EXPECT_EQ(field.text(), std::string(254, 'a'));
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
  };
  for (const Case& c : cases) {
    IEntryField field(1, IWindow::desktopWindow(), IWindow::desktopWindow());
    type(field.widget(), QString::fromUtf8(c.typed));
    EXPECT_EQ(field.text(), c.codes) << c.typed;
  }
}

TEST(EntryFieldTest, SetTextShowsCodePage437AsUnicode) {
  IEntryField field(1, IWindow::desktopWindow(), IWindow::desktopWindow());
  field.setText("Caf\x82");
  EXPECT_EQ(lineEdit(field)->text(), QString::fromUtf8("Café"));
  EXPECT_EQ(field.text(), "Caf\x82");
}

TEST(EntryFieldTest, TabStopStyleDecidesWhetherTabReachesTheField) {
  IEntryField plain(1, IWindow::desktopWindow(), IWindow::desktopWindow());
  IEntryField stop(2, IWindow::desktopWindow(), IWindow::desktopWindow(),
                   IRectangle(), IEntryField::defaultStyle() | IWindow::tabStop);
  EXPECT_FALSE(plain.widget()->focusPolicy() & Qt::TabFocus);
  EXPECT_TRUE(plain.widget()->focusPolicy() & Qt::ClickFocus);
  EXPECT_EQ(stop.widget()->focusPolicy(), Qt::StrongFocus);
}
} // namespace
