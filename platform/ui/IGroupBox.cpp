/*
 * Wraps a toolkit group box as a control. The rectangle and owner arguments are unused, and
 * setText does nothing once the widget is gone.
 */
#include "IGroupBox.h"

#include <QGroupBox>

#include "CodePageText.h"

IGroupBox::IGroupBox(unsigned long id, IWindow* parent, IWindow*, const IRectangle&,
                     const Style& style)
    : IControl(style) {
  attachControl(new QGroupBox(parentWidgetFor(parent)), id);
}

IGroupBox& IGroupBox::setText(const char* text) {
  if (widget() != nullptr)
    static_cast<QGroupBox*>(widget())->setTitle(toQString(text));
  return *this;
}
