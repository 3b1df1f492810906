#pragma once

#include "IControl.h"
#include "IString.h"

class QAbstractButton;

// A push button. Each press announces IButton::buttonClickId with no event data. A button
// does not latch: it springs back after each press.
class IButton : public IControl {
public:
  static const INotificationId buttonClickId;

  // "~" marks the next letter as the button's mnemonic: Alt and that letter press it.
  IButton& setText(const char* text);
  IString text() const { return buttonText; }

protected:
  explicit IButton(const Style& style) : IControl(style) {}
  // Attaches `button` and announces its presses.
  void attachButton(QAbstractButton* button, unsigned long id);

private:
  IString buttonText;
};
