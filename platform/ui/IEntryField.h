#pragma once

#include "IControl.h"
#include "IString.h"

class QLineEdit;

// A one-line text field. Its text is handed to the program in code page 437 codes.
class IEntryField : public IControl {
public:
  IEntryField(unsigned long id, IWindow* parent, IWindow* owner,
              const IRectangle& rect = IRectangle(), const Style& style = defaultStyle());

  static Style defaultStyle() { return visible; }

  // The most characters that the field takes, typed or set, each counted as one code.
  IEntryField& setLimit(unsigned long limit);
  unsigned long limit() const;

  IString text() const;
  IEntryField& setText(const char* text);

private:
  QLineEdit* field() const;
};
