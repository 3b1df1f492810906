/*
 * Checks the message box wrapper by answering each box before it opens. answerNextBox asks
 * ModalAnswer to act on the next shown QMessageBox: it records the box's title, text, icon,
 * buttons and parent into a Seen, then clicks the chosen standard button. Each test calls
 * answerNextBox before show, because the answer must already be waiting when the modal box opens.
 * The tests then compare the response that show returns, and what was seen, against expectations
 * for exceptions and for plain texts.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <functional>
#include <vector>

#include "IException.h"
#include "IMessageBox.h"
#include "IWindow.h"
#include "ModalAnswer.h"

namespace {
// What the user saw in the box before pressing `answer`.
struct Seen {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  // Defaults to true so that a box that never appeared, leaving Seen untouched, fails the
  // EXPECT_FALSE(seen.hasParent) check instead of passing it.
  bool hasParent = true;
};

// Presses `answer` in the next modal message box, as the user would.
void answerNextBox(QMessageBox::StandardButton answer, Seen& seen) {
  ModalAnswer::whenShown<QMessageBox>([answer, &seen](QMessageBox& box) {
    // Everything is read before the click below, which answers and ends the modal box.
    seen = {box.windowTitle(), box.text(), box.icon(), box.standardButtons(),
            box.parentWidget() != nullptr};
    QTest::mouseClick(box.button(answer), Qt::LeftButton);
  });
}
} // namespace

TEST(MessageBox, ShowsAnExceptionAndReturnsTheAnswer) {
  // The third argument makes this exception recoverable, which the table expects to give Retry and
  // Cancel. The one-argument exception gets only Ok.
  const IException recoverable("Gr\x81\xE1" "e", 1, IException::recoverable);
  const IException unrecoverable("Broken");
  struct Case {
    const IException& exception;
    QMessageBox::StandardButton press;
    QMessageBox::StandardButtons buttons;
    IMessageBox::Response response;
  };
  const QMessageBox::StandardButtons retryCancel = QMessageBox::Retry | QMessageBox::Cancel;
  const std::vector<Case> cases = {
      {recoverable, QMessageBox::Retry, retryCancel, IMessageBox::retry},
      {recoverable, QMessageBox::Cancel, retryCancel, IMessageBox::cancel},
      {unrecoverable, QMessageBox::Ok, QMessageBox::Ok, IMessageBox::ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exception.text());
    Seen seen;
    answerNextBox(c.press, seen);
    IMessageBox box(IWindow::desktopWindow());
    EXPECT_EQ(box.show(c.exception), c.response);
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    // No title is set on these boxes, so an exception's box is expected to carry an empty title.
    EXPECT_EQ(seen.title, QString());
    // Even with the desktop window passed to the constructor, the box is expected to have no
    // parent widget.
    EXPECT_FALSE(seen.hasParent);
  }
}

TEST(MessageBox, ShowsATextWithTitleAndStyle) {
  Seen seen;
  answerNextBox(QMessageBox::Ok, seen);
  IMessageBox box(IWindow::desktopWindow());
  // Unlike the exception boxes above, this title is set before show and is expected to appear
  // unchanged.
  box.setTitle("Orvane printing error");
  const IMessageBox::Response response =
      box.show("An error occurred while printing the banner.",
               IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
  EXPECT_EQ(response, IMessageBox::ok);
  EXPECT_EQ(seen.title, "Orvane printing error");
  EXPECT_EQ(seen.text, "An error occurred while printing the banner.");
  EXPECT_EQ(seen.buttons, QMessageBox::Ok);
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
}

// The program's texts are code page 437; an exception's text is the host's, which may hold
// characters that code page 437 lacks, as a file's name may.
TEST(MessageBox, TextsAreShownFromCodePage437AndAnExceptionsAsTheHostsText) {
  struct Case {
    const char* shown;
    std::function<void(IMessageBox&)> show;
    QString text;
  };
  // Only the first case's text is read as code page 437. The exception's path is UTF-8, and it
  // must reach the box unconverted, including the characters that have no code page 437 byte.
  const Case cases[] = {
      {"a text", [](IMessageBox& box) { box.show("Gr\x81\xE1" "e", IMessageBox::okButton); },
       QString::fromUtf8("Grüße")},
      {"an exception", [](IMessageBox& box) { box.show(IException("/tmp/Grüße 日本€.txt")); },
       QString::fromUtf8("/tmp/Grüße 日本€.txt")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Seen seen;
    answerNextBox(QMessageBox::Ok, seen);
    IMessageBox box(IWindow::desktopWindow());
    c.show(box);
    EXPECT_EQ(seen.text, c.text);
  }
}
