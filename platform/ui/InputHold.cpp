#include "InputHold.h"

#include <QApplication>

#include <cerrno>

#include "HeldInput.h"

InputHold::InputHold() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  HeldInput::ofTheApplication().beginHold();
}

InputHold::~InputHold() {
  const int savedErrno = errno;  // the failure that ended the wait, for the caller to report
  QApplication::restoreOverrideCursor();
  HeldInput::ofTheApplication().endHold();
  errno = savedErrno;
}
