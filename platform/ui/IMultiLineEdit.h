#pragma once

#include <string_view>

#include "IControl.h"
#include "IRange.h"
#include "IString.h"

class LimitedTextEdit;

// A multi-line text field. The program's text is in code page 437 codes with lines ended by
// LF; a line break counts as one character. Inserts, typing and pasting are held to a text
// limit.
class IMultiLineEdit : public IControl {
public:
  // The field's standard text format: a line break is CR LF in files, LF in the program's text.
  enum EOLFormat { cfText = 0 };

  static constexpr Style wordWrap{0x1, 0};
  static constexpr Style verticalScroll{0x4, 0};
  static constexpr Style horizontalScroll{0x8, 0};
  // Tab moves the focus instead of typing a tab.
  static constexpr Style ignoreTab{0x20, 0};

  // Room for several of the largest banners.
  static constexpr unsigned long defaultLimit = 65535;
  // A range end that stands for the end of the text.
  static constexpr long end = -2;

  IMultiLineEdit(unsigned long id, IWindow* parent, IWindow* owner,
                 const IRectangle& rect = IRectangle(), const Style& style = defaultStyle());

  static Style defaultStyle() { return visible | wordWrap; }

  IString text() const;
  unsigned long textLength() const;
  IMultiLineEdit& setLimit(unsigned long limit);
  unsigned long limit() const;

  // Inserts `length` bytes of `text` (0: up to its NUL) at the cursor as one block, keeping
  // all text that the field holds, and leaves the cursor after it. Throws IInvalidParameter,
  // inserting nothing, when the text would pass the limit; IInvalidRequest when the field's
  // widget is gone.
  IMultiLineEdit& insert(const char* text, unsigned long length = 0, EOLFormat format = cfText);

  // Selects from `range.start()` to `range.end()` (or `end`), clamped to the text.
  IMultiLineEdit& selectRange(const IRange& range);
  bool hasSelectedText() const;
  // Put the selected text on the clipboard; throw IInvalidRequest when nothing is selected.
  IMultiLineEdit& copy(unsigned long = 0);
  IMultiLineEdit& cut(unsigned long = 0);
  IMultiLineEdit& removeAll();

  // Inserts all of the file but its last byte; returns the characters inserted. Throws
  // IAccessError when the file is not a regular file, cannot be read or holds less than two
  // bytes, and IInvalidParameter, without reading on, when its text cannot fit.
  unsigned long importFromFile(const char* fileName, EOLFormat format = cfText);
  // Writes the text, line breaks as CR LF, and an end-of-file byte 0x1A (see writeFileContents);
  // returns the bytes of text written. Throws IAccessError, naming the file and the reason,
  // when the save failed. An empty field leaves the file untouched.
  unsigned long exportToFile(const char* fileName, EOLFormat format = cfText);

private:
  LimitedTextEdit* editor() const;
  unsigned long insertText(std::string_view text);
};
