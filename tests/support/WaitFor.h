#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "Patience.h"

// Runs the event loop until `happened` holds; false where `patience` runs out first. It looks
// after each pass of the loop, without the pause of 10 ms that QTest::qWaitFor makes there, so
// that work going on one step per pass, such as keys kept during a wait, takes the program's
// time and not the test's. With nothing to do, the loop sleeps until an event comes, or the
// tick that lets it look at what another thread or process has changed.
template <class Happened>
bool waitFor(Happened happened) {
  if (happened())
    return true;
  const QDeadlineTimer deadline(patience);
  QTimer tick;
  tick.start(10);
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (happened())
      return true;
  } while (!deadline.hasExpired());
  return false;
}

// Waits, as the toolkit's tests do but as long as waitFor, until the window of `widget` is
// active, or shown on the screen.
inline bool waitForActive(QWidget* widget) {
  return QTest::qWaitForWindowActive(widget, patienceMilliseconds);
}
inline bool waitForExposed(QWidget* widget) {
  return QTest::qWaitForWindowExposed(widget, patienceMilliseconds);
}
