#include "IMultiLineEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>
#include <cstring>

#include "CodePageText.h"
#include "FileContents.h"
#include "LayerMessage.h"
#include "LimitedTextEdit.h"

IMultiLineEdit::IMultiLineEdit(unsigned long id, IWindow* parent, IWindow*, const IRectangle&,
                               const Style& style)
    : IControl(style) {
  auto* editor = new LimitedTextEdit(parentWidgetFor(parent), defaultLimit);
  editor->setLineWrapMode(style.contains(wordWrap) ? QPlainTextEdit::WidgetWidth
                                                   : QPlainTextEdit::NoWrap);
  editor->setHorizontalScrollBarPolicy(style.contains(horizontalScroll) ? Qt::ScrollBarAlwaysOn
                                                                        : Qt::ScrollBarAlwaysOff);
  editor->setVerticalScrollBarPolicy(style.contains(verticalScroll) ? Qt::ScrollBarAlwaysOn
                                                                    : Qt::ScrollBarAlwaysOff);
  editor->setTabChangesFocus(style.contains(ignoreTab));
  // The scroll bars have no menu of their own: a context request there is the field's.
  editor->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
  editor->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
  attachControl(editor, id);
}

LimitedTextEdit* IMultiLineEdit::editor() const {
  return static_cast<LimitedTextEdit*>(widget());
}

// Text of the document with its line breaks as LF. Unlike QTextDocument::toPlainText, this
// keeps a no-break space (code 255) as it is.
static QString plainText(QString documentText) {
  return documentText.replace(QChar::ParagraphSeparator, u'\n')
      .replace(QChar::LineSeparator, u'\n');
}

IString IMultiLineEdit::text() const {
  return editor() == nullptr ? IString()
                             : fromQString(plainText(editor()->document()->toRawText()));
}

unsigned long IMultiLineEdit::textLength() const {
  return editor() == nullptr ? 0 : editor()->length();
}

unsigned long IMultiLineEdit::limit() const {
  return editor() == nullptr ? 0 : editor()->limit();
}

IMultiLineEdit& IMultiLineEdit::setLimit(unsigned long limit) {
  if (editor() != nullptr)
    editor()->setLimit(limit);
  return *this;
}

IMultiLineEdit& IMultiLineEdit::insert(const char* text, unsigned long length, EOLFormat) {
  insertText(std::string_view(text, length == 0 ? std::strlen(text) : length));
  return *this;
}

unsigned long IMultiLineEdit::insertText(std::string_view text) {
  auto* field = static_cast<LimitedTextEdit*>(existingWidget());
  const QString inserted = toQString(text);
  if (!field->fits(inserted))
    throw layerError<IInvalidParameter>(LayerMessage::textLimitExceeded);
  // Dropping a selection keeps the cursor where it is; the field's own cursor then takes the
  // text and ends up after it.
  QTextCursor cursor = field->textCursor();
  if (cursor.hasSelection()) {
    cursor.clearSelection();
    field->setTextCursor(cursor);
  }
  field->insertPlainText(inserted);
  return LimitedTextEdit::lengthOf(inserted);
}

IMultiLineEdit& IMultiLineEdit::selectRange(const IRange& range) {
  if (editor() == nullptr)
    return *this;
  const long length = static_cast<long>(textLength());
  const auto position = [length](long at) {
    return static_cast<int>(at == end ? length : std::clamp(at, 0L, length));
  };
  QTextCursor cursor = editor()->textCursor();
  cursor.setPosition(position(range.start()));
  cursor.setPosition(position(range.end()), QTextCursor::KeepAnchor);
  editor()->setTextCursor(cursor);
  return *this;
}

bool IMultiLineEdit::hasSelectedText() const {
  return editor() != nullptr && editor()->textCursor().hasSelection();
}

IMultiLineEdit& IMultiLineEdit::copy(unsigned long) {
  if (!hasSelectedText())
    throw layerError<IInvalidRequest>(LayerMessage::nothingSelected);
  QGuiApplication::clipboard()->setText(plainText(editor()->textCursor().selectedText()));
  return *this;
}

IMultiLineEdit& IMultiLineEdit::cut(unsigned long) {
  copy();
  QTextCursor cursor = editor()->textCursor();
  cursor.removeSelectedText();
  editor()->setTextCursor(cursor);
  return *this;
}

IMultiLineEdit& IMultiLineEdit::removeAll() {
  if (editor() != nullptr)
    editor()->clear();
  return *this;
}

unsigned long IMultiLineEdit::importFromFile(const char* fileName, EOLFormat) {
  // A text of n characters takes at most 2n bytes (all CR LF), and the file's last byte is
  // left out: a file longer than that cannot fit, and is not read any further.
  const std::size_t room = limit() - std::min(textLength(), limit());
  const std::size_t fitting = 2 * room + 1;
  const std::string bytes = readFileContents(fileName, fitting + 1);
  if (bytes.size() > fitting)
    throw layerError<IInvalidParameter>(LayerMessage::textLimitExceeded);
  // The last byte is the end-of-file mark that a save writes.
  if (bytes.size() < 2)
    throw layerError<IAccessError>(LayerMessage::fileHoldsNoText, {shownName(fileName)});
  return insertText(std::string_view(bytes).substr(0, bytes.size() - 1));
}

unsigned long IMultiLineEdit::exportToFile(const char* fileName, EOLFormat) {
  const IString text = this->text();
  if (text.empty())
    return 0;
  QByteArray bytes =
      QByteArray(text.data(), static_cast<qsizetype>(text.size())).replace("\n", "\r\n");
  const auto textBytes = static_cast<unsigned long>(bytes.size());
  bytes += '\x1A';
  writeFileContents(fileName,
                    std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  return textBytes;
}
