#pragma once

#include "IString.h"
#include "IWindowStyle.h"

class IException;
class IWindow;
class QString;

// A message box that waits for the user's answer. Texts are in code page 437; an exception's
// text is the host's (see IException).
class IMessageBox {
public:
  enum Response { ok = 1, cancel = 2, retry = 4, unknown = 8 };

  using Style = IWindowStyle;
  static constexpr Style okButton{0, 0};
  static constexpr Style retryCancelButton{2, 0};
  static constexpr Style errorIcon{0x40, 0};
  // Host windows can always be moved; the value is accepted for the caller's sake.
  static constexpr Style moveable{0x4000, 0};

  // A box owned by the desktop has no parent window.
  explicit IMessageBox(IWindow* owner);

  IMessageBox& setTitle(const char* title);
  // The exception's text with an error icon: Retry and Cancel when it is recoverable, OK
  // otherwise. The program has no help, so `helpId` shows no help button.
  Response show(const IException& exception, unsigned long helpId = 0);
  Response show(const char* text, const Style& style, unsigned long helpId = 0);

private:
  Response showText(const QString& text, const Style& style);

  IWindow* owner;
  IString title;
};
