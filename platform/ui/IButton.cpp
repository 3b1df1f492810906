/*
 * Gives a push button its text and its click notice. The text is kept, so it can be set before the
 * widget exists, and each click announces buttonClickId to the observers.
 */
#include "IButton.h"

#include <QAbstractButton>

#include "MnemonicText.h"

static const char buttonClickText[] = "IButton::buttonClick";
const INotificationId IButton::buttonClickId = buttonClickText;

void IButton::attachButton(QAbstractButton* button, unsigned long id) {
  attachControl(button, id);
  QObject::connect(button, &QAbstractButton::clicked, button,
                   [this] { notifyObservers(buttonClickId); });
}

IButton& IButton::setText(const char* text) {
  buttonText = text;
  if (widget() != nullptr)
    static_cast<QAbstractButton*>(widget())->setText(withMnemonicMark(buttonText));
  return *this;
}
