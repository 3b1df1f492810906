/*
 * Caps the editor's text by checking each insertion before the base class applies it. Key presses,
 * input-method commits and mime-data inserts each work out the text they would add, and
 * fitsInSelection weighs that against the selection it would replace. The sum is length() minus
 * the replaced characters plus lengthOf(text), compared with textLimit. A refused insertion is
 * dropped whole, never cut to fit.
 */
#include "LimitedTextEdit.h"

#include <QKeyEvent>
#include <QMimeData>

LimitedTextEdit::LimitedTextEdit(QWidget* parent, unsigned long limit)
    : QPlainTextEdit(parent), textLimit(limit) {}

unsigned long LimitedTextEdit::length() const {
  // The document counts one paragraph separator after its last line.
  return static_cast<unsigned long>(document()->characterCount() - 1);
}

unsigned long LimitedTextEdit::lengthOf(const QString& text) {
  // Each CR LF pair counts once: "a\r\nb" has size 4 and one pair, so its length is 3.
  return static_cast<unsigned long>(text.size() - text.count(QLatin1String("\r\n")));
}

bool LimitedTextEdit::fits(const QString& text, unsigned long replaced) const {
  // Example: a length of 10, a selection of 3 replaced, text of 2 and a limit of 9 give 10 - 3 + 2
  // = 9, which fits.
  return length() - replaced + lengthOf(text) <= textLimit;
}

// Typed text replaces the selection.
bool LimitedTextEdit::fitsInSelection(const QString& text) const {
  const QTextCursor cursor = textCursor();
  // The selection's span is the count of characters that the insert would remove.
  return fits(text, static_cast<unsigned long>(cursor.selectionEnd() - cursor.selectionStart()));
}

// The text that a key types: a line break for Return, printable characters and tab.
static QString typedText(const QKeyEvent& event) {
  if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
    return QStringLiteral("\n");
  const QString text = event.text();
  // Keys such as arrows or Backspace give no such text, so they are checked as adding nothing.
  return !text.isEmpty() && (text.front().isPrint() || text.front() == u'\t') ? text : QString();
}

void LimitedTextEdit::keyPressEvent(QKeyEvent* event) {
  if (!fitsInSelection(typedText(*event))) {
    // Accepting the event without handing it to the base class drops the key, so it neither types
    // nor goes on to the parent.
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void LimitedTextEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (!fitsInSelection(event->commitString())) {
    // The composition in progress still reaches the base class and stays on screen; only the
    // commit is dropped.
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&composing);
    return;
  }
  QPlainTextEdit::inputMethodEvent(event);
}

void LimitedTextEdit::insertFromMimeData(const QMimeData* source) {
  // Mime data without text goes to the base class unchecked.
  if (source->hasText() && !fitsInSelection(source->text()))
    return;
  QPlainTextEdit::insertFromMimeData(source);
}
