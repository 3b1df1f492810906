/*
 * Checks the multi-line field through its QPlainTextEdit widget. Text goes in through the field's
 * API or through simulated keys and clipboard pastes. The field hands back code page 437 bytes
 * with LF line ends, while the widget holds Unicode, and the tests compare both views. The
 * fixture's helpers read the widget's cursor and raw text, and select with keys so selections
 * arise as a user makes them. Several cases cover the character limit, toward which CR LF counts
 * once.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

#include "IEntryField.h"
#include "IException.h"
#include "IFont.h"
#include "IMultiCellCanvas.h"
#include "IMultiLineEdit.h"

namespace {
class MultiLineEditTest : public testing::Test {
protected:
  // The helpers rely on the field's widget being a QPlainTextEdit.
  QPlainTextEdit* editor() const { return static_cast<QPlainTextEdit*>(field.widget()); }
  // The text as the widget shows it, each line on its own.
  QString shownText() const {
    // toRawText separates blocks with U+2029. Replacing that with LF shows blocks "ab" and "cd" as
    // "ab\ncd".
    return editor()->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
  }
  int cursorPosition() const { return editor()->textCursor().position(); }
  int anchor() const { return editor()->textCursor().anchor(); }

  // Puts the cursor at `position`, then selects `count` characters to the right, as keys do.
  void selectWithKeys(int position, int count) {
    // Ctrl+Home puts the cursor at the very start, so the moves below count from the first
    // character.
    QTest::keyClick(editor(), Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < position; ++i)
      QTest::keyClick(editor(), Qt::Key_Right);
    for (int i = 0; i < count; ++i)
      QTest::keyClick(editor(), Qt::Key_Right, Qt::ShiftModifier);
  }

  IMultiLineEdit field{1, IWindow::desktopWindow(), IWindow::desktopWindow()};
};

TEST_F(MultiLineEditTest, InsertGoesInAtTheCursorAndKeepsSelectedText) {
  field.insert("abcdef");
  selectWithKeys(2, 2);  // "cd", the cursor after it
  field.insert("XY");
  // The cursor sat at 4, after the selected "cd", so "XY" goes in there, "cd" stays, and the
  // cursor ends at 4 + 2 = 6.
  EXPECT_EQ(field.text(), "abcdXYef");
  EXPECT_EQ(cursorPosition(), 6);
  EXPECT_FALSE(field.hasSelectedText());
}

TEST_F(MultiLineEditTest, InsertPastTheLimitChangesNothing) {
  field.setLimit(10);
  field.insert("abcdef");
  selectWithKeys(2, 2);
  // Six characters plus five makes 11, past the limit of 10. Nothing changes, and the selection
  // from 2 to 4 stays.
  EXPECT_THROW(field.insert("12345"), IInvalidParameter);
  EXPECT_EQ(field.text(), "abcdef");
  EXPECT_EQ(anchor(), 2);
  EXPECT_EQ(cursorPosition(), 4);

  field.insert("1234");  // reaches the limit exactly
  EXPECT_EQ(field.text(), "abcd1234ef");
  EXPECT_EQ(field.textLength(), 10u);
}

TEST_F(MultiLineEditTest, TypingAndPastingStopAtTheLimit) {
  struct Case {
    const char* name;
    int selected;  // characters selected before the last one
    std::function<void()> act;
    std::string text;
  };
  const auto paste = [this](const char* text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
  };
  // The limit is 10 and eight characters are in place. Typed keys are taken up to the limit, so
  // "z" and the line break after "xy" are dropped. A too-long paste adds none of its text. A paste
  // over two selected characters fits, as 8 - 2 + 3 = 9. "x\r\n" counts as 2.
  const Case cases[] = {
      {"typed", 0, [this] { QTest::keyClicks(editor(), "xyz"); }, "abcdefghxy"},
      {"a line break at the limit", 0,
       [this] {
         QTest::keyClicks(editor(), "xy");
         QTest::keyClick(editor(), Qt::Key_Return);
       },
       "abcdefghxy"},
      {"pasted, too long", 0, [&paste] { paste("xyz"); }, "abcdefgh"},
      {"pasted over a selection", 2, [&paste] { paste("xyz"); }, "abcdefxyz"},
      {"pasted, CR LF counting once", 0, [&paste] { paste("x\r\n"); }, "abcdefghx\n"},
  };
  field.setLimit(10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field.removeAll();
    field.insert("abcdefgh");
    // With no selection this leaves the cursor at the end; with two it selects the last two
    // characters, "gh".
    selectWithKeys(8 - c.selected, c.selected);
    c.act();
    EXPECT_EQ(field.text(), c.text);
  }
}

TEST_F(MultiLineEditTest, DefaultLimitHoldsSeveralLargestBanners) {
  std::string banner = "\n";  // the largest banner: seven rows of 2,032 columns
  for (int row = 0; row < 7; ++row)
    banner += std::string(2032, '*') + "\n";
  banner += "\n";
  // One leading LF, seven rows of 2032 stars each followed by LF, and one final LF: 1 + 7 × 2033 +
  // 1 = 14233.
  ASSERT_EQ(banner.size(), 14233u);
  for (int i = 0; i < 4; ++i)
    field.insert(banner.c_str());
  // Four largest banners, 56932 characters, must fit under the default limit without throwing.
  EXPECT_EQ(field.textLength(), 4u * 14233);
}

TEST_F(MultiLineEditTest, LineEndsAndCodePage) {
  struct Case {
    std::string inserted;
    std::string text;  // as the program reads it back
    int lines;
    QString shown;
  };
  // A trailing LF yields an empty third block. CR LF reads back as a plain LF. Bytes above 127
  // show as their code page 437 characters in the widget.
  const Case cases[] = {
      {"ab\ncd\n", "ab\ncd\n", 3, "ab\ncd\n"},
      {"ab\r\ncd", "ab\ncd", 2, "ab\ncd"},
      {"Caf\x82 \xB1", "Caf\x82 \xB1", 1, QString::fromUtf8("Café ▒")},
      {"a\377b", "a\377b", 1, QStringLiteral("a\u00A0b")},  // code 255: a no-break space
  };
  for (const Case& c : cases) {
    field.removeAll();
    field.insert(c.inserted.data(), c.inserted.size());
    EXPECT_EQ(field.text(), c.text);
    // The length is that of the read-back text, so CR LF counts once.
    EXPECT_EQ(field.textLength(), c.text.size());
    EXPECT_EQ(editor()->blockCount(), c.lines);
    EXPECT_EQ(shownText(), c.shown);
  }
}

TEST_F(MultiLineEditTest, CrLfCountsOnceTowardTheLimit) {
  field.setLimit(3);
  EXPECT_NO_THROW(field.insert("a\r\nb"));
  EXPECT_EQ(field.text(), "a\nb");
}

TEST_F(MultiLineEditTest, CopyAndCutPutTheSelectionOnTheClipboard) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  field.insert("ab\nc\xE1");
  field.selectRange(IRange(0, IMultiLineEdit::end));
  field.copy();
  // The clipboard gets the Unicode form, while the field's own text stays in code page 437 bytes.
  EXPECT_EQ(clipboard->text(), QString::fromUtf8("ab\ncß"));
  EXPECT_EQ(field.text(), "ab\nc\xE1");
  // Copying keeps the selection: five characters, the line break counted as one.
  EXPECT_EQ(editor()->textCursor().selectedText().size(), 5);

  // Selects "b" and the line break, positions 1 to 3.
  selectWithKeys(1, 2);
  field.cut();
  EXPECT_EQ(clipboard->text(), "b\n");
  EXPECT_EQ(field.text(), "ac\xE1");
  EXPECT_FALSE(field.hasSelectedText());
}

TEST_F(MultiLineEditTest, CopyOrCutWithNothingSelectedFailsAndLeavesTheClipboard) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText("before");
  field.selectRange(IRange(0, IMultiLineEdit::end));  // an empty field: an empty selection
  EXPECT_THROW(field.copy(), IInvalidRequest);
  field.insert("abc");
  // The insert just before leaves nothing selected, so cut fails as copy did.
  EXPECT_THROW(field.cut(), IInvalidRequest);
  EXPECT_EQ(clipboard->text(), "before");
  EXPECT_EQ(field.text(), "abc");
}

TEST_F(MultiLineEditTest, RemoveAllEmptiesTheFieldAndLeavesTheClipboard) {
  QGuiApplication::clipboard()->setText("kept");
  field.insert("abc");
  field.removeAll();
  // A second removeAll on an already empty field must not throw.
  field.removeAll();
  EXPECT_EQ(field.text(), "");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}

TEST_F(MultiLineEditTest, FontAppliesToTheText) {
  const IFont font("System VIO", 5);
  field.setFont(font);
  EXPECT_EQ(editor()->document()->defaultFont().pointSize(), 5);
  // The family is compared with IFont's own QFont rather than with the requested name, which may
  // resolve to another family.
  EXPECT_EQ(editor()->document()->defaultFont().family(), font.qFont().family());
}

TEST(MultiLineEditStyleTest, IgnoreTabMovesTheFocusInsteadOfTyping) {
  struct Case {
    IWindow::Style style;
    std::string text;
  };
  const Case cases[] = {
      {IMultiLineEdit::defaultStyle(), "\t"},
      {IMultiLineEdit::defaultStyle() | IMultiLineEdit::ignoreTab, ""},
  };
  for (const Case& c : cases) {
    // A fresh canvas per case holds a tab-stop entry field, giving the focus somewhere to go when
    // Tab is not typed.
    IMultiCellCanvas canvas(1, IWindow::desktopWindow(), IWindow::desktopWindow());
    IMultiLineEdit field(2, &canvas, &canvas, IRectangle(), c.style);
    IEntryField next(3, &canvas, &canvas, IRectangle(),
                     IEntryField::defaultStyle() | IWindow::tabStop);
    QTest::keyClick(field.widget(), Qt::Key_Tab);
    EXPECT_EQ(field.text(), c.text);
  }
}
} // namespace
