#pragma once

#include <QPlainTextEdit>

// The multi-line edit's editor: its text never passes a limit. Typed, pasted and dropped text
// that would take it past the limit is refused whole, as the field's own inserts are. Lengths
// count characters, a line break as one.
class LimitedTextEdit : public QPlainTextEdit {
public:
  LimitedTextEdit(QWidget* parent, unsigned long limit);

  unsigned long limit() const { return textLimit; }
  void setLimit(unsigned long limit) { textLimit = limit; }
  unsigned long length() const;
  // The characters that `text` makes in the document: CR LF ends a line as LF does.
  static unsigned long lengthOf(const QString& text);
  // Whether `text` fits in place of `replaced` characters of the text.
  bool fits(const QString& text, unsigned long replaced = 0) const;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

private:
  bool fitsInSelection(const QString& text) const;

  unsigned long textLimit;
};
