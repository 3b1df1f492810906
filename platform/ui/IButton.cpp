#include "IButton.h"

#include <QAbstractButton>

#include "CodePageText.h"

static const char buttonClickText[] = "IButton::buttonClick";
const INotificationId IButton::buttonClickId = buttonClickText;

void IButton::attachButton(QAbstractButton* button, unsigned long id) {
  attachControl(button, id);
  QObject::connect(button, &QAbstractButton::clicked, button,
                   [this] { notifyObservers(buttonClickId); });
}

// The widget's text: "~" becomes the toolkit's mnemonic mark "&", a literal "&" is doubled.
static IString withMnemonicMark(const IString& text) {
  IString marked;
  for (const char c : text) {
    if (c == '&')
      marked += "&&";
    else
      marked += c == '~' ? '&' : c;
  }
  return marked;
}

IButton& IButton::setText(const char* text) {
  buttonText = text;
  if (widget() != nullptr)
    static_cast<QAbstractButton*>(widget())->setText(toQString(withMnemonicMark(buttonText)));
  return *this;
}
