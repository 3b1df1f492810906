#include "IEntryField.h"

#include <QLineEdit>

#include "CodePageText.h"

IEntryField::IEntryField(unsigned long id, IWindow* parent, IWindow*, const IRectangle&,
                         const Style& style)
    : IControl(style) {
  auto* field = new QLineEdit(parentWidgetFor(parent));
  field->setContextMenuPolicy(Qt::NoContextMenu);  // the toolkit's edit menu is not offered
  attachControl(field, id);
}

QLineEdit* IEntryField::field() const {
  return static_cast<QLineEdit*>(widget());
}

IEntryField& IEntryField::setLimit(unsigned long limit) {
  if (field() != nullptr)
    field()->setMaxLength(static_cast<int>(limit));
  return *this;
}

unsigned long IEntryField::limit() const {
  return field() == nullptr ? 0 : static_cast<unsigned long>(field()->maxLength());
}

IString IEntryField::text() const {
  return field() == nullptr ? IString() : fromQString(field()->text());
}

IEntryField& IEntryField::setText(const char* text) {
  if (field() != nullptr)
    field()->setText(toQString(text));
  return *this;
}
