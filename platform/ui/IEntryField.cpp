/*
 * Backs the entry field with a QLineEdit made under the parent's widget. Each accessor first
 * checks that the widget still exists, and does nothing or reads as empty or zero when it is gone.
 * The character limit is kept in the field's validator.
 */
#include "IEntryField.h"

#include <QLineEdit>

#include "CharacterLimit.h"
#include "CodePageText.h"

IEntryField::IEntryField(unsigned long id, IWindow* parent, IWindow*, const IRectangle&,
                         const Style& style)
    : IControl(style) {
  attachControl(new QLineEdit(parentWidgetFor(parent)), id);
}

QLineEdit* IEntryField::field() const {
  return static_cast<QLineEdit*>(widget());
}

IEntryField& IEntryField::setLimit(unsigned long limit) {
  if (field() != nullptr) {
    // The old validator is deleted first, so repeated calls leave only the newest limit in place.
    delete field()->validator();
    field()->setValidator(new CharacterLimit(limit, field()));
  }
  return *this;
}

unsigned long IEntryField::limit() const {
  if (field() == nullptr)
    return 0;
  // With no CharacterLimit installed, the line edit's own maximum length is reported instead.
  const auto* characterLimit = dynamic_cast<const CharacterLimit*>(field()->validator());
  return characterLimit != nullptr ? characterLimit->limit()
                                   : static_cast<unsigned long>(field()->maxLength());
}

IString IEntryField::text() const {
  return field() == nullptr ? IString() : fromQString(field()->text());
}

IEntryField& IEntryField::setText(const char* text) {
  if (field() != nullptr)
    field()->setText(toQString(text));
  return *this;
}
