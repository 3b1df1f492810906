/*
 * Shows a modal toolkit message box built from a text and a style. The low four style bits pick
 * either Retry and Cancel or OK alone, and the errorIcon bit picks a critical icon. The clicked
 * button is mapped back to a Response, and help ids are ignored.
 */
#include "IMessageBox.h"

#include <QMessageBox>

#include "CodePageText.h"
#include "EmptyTitle.h"
#include "IException.h"
#include "IWindow.h"

static IMessageBox::Response responseTo(int button) {
  switch (button) {
  case QMessageBox::Ok:
    return IMessageBox::ok;
  case QMessageBox::Cancel:
    return IMessageBox::cancel;
  case QMessageBox::Retry:
    return IMessageBox::retry;
  default:
    return IMessageBox::unknown;
  }
}

IMessageBox::IMessageBox(IWindow* owner) : owner(owner) {}

IMessageBox& IMessageBox::setTitle(const char* newTitle) {
  title = newTitle;
  return *this;
}

IMessageBox::Response IMessageBox::show(const IException& exception, unsigned long) {
  // The exception's text is decoded as UTF-8, not as code page 437.
  const Style buttons = exception.isRecoverable() ? retryCancelButton : okButton;
  return showText(QString::fromUtf8(exception.text()), buttons | errorIcon);
}

IMessageBox::Response IMessageBox::show(const char* text, const Style& style, unsigned long) {
  return showText(toQString(text), style);
}

IMessageBox::Response IMessageBox::showText(const QString& text, const Style& style) {
  const Style buttonSet(0xF, 0);  // the low four bits choose the buttons
  // For example, retryCancelButton | errorIcon is 0x42; masked with 0xF it gives 2, so Retry and
  // Cancel are shown.
  const bool retryCancel = (style & buttonSet) == retryCancelButton;
  QMessageBox box(style.contains(errorIcon) ? QMessageBox::Critical : QMessageBox::NoIcon,
                  toQString(title), text,
                  retryCancel ? QMessageBox::Retry | QMessageBox::Cancel : QMessageBox::Ok,
                  parentWidgetFor(owner));
  box.setTextFormat(Qt::PlainText);
  if (title.empty())
    showEmptyTitle(box);
  return responseTo(box.exec());
}
