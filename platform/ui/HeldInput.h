#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <vector>

#include "HoldFilter.h"

// The input that holds keep, and the handing on of it once they have ended. The application
// owns the one there is: the holds of a print come one after another, each write waiting on its
// own, so a hold that begins while keys are still to go on keeps them before those typed during
// it. Until the last kept key has gone on, the user's input is held as during a hold.
class HeldInput : public QObject {
public:
  static HeldInput& ofTheApplication();

  void beginHold();
  // Once the last hold has ended, what was kept goes on from the event loop.
  void endHold();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  enum class Phase {
    free,              // input goes as usual
    holding,           // a wait is on, or has ended and the next step decides what follows
    waitingForModal,   // a modal window that stood there as the wait ended is answered first
    waitingForWindow,  // the next key's window does not have the keyboard
    handingOn,         // the kept keys go on, one at a time
  };

  explicit HeldInput(QObject* application);

  void hold();
  void waitFor(QWidget* modal);
  void waitForWindow(QWidget* window);
  void handOn();
  void finish();

  void step();
  void handOnNext();
  void modalHidden(const QWidget& window);
  void modalGone();
  void closeAsThen(QWidget* window);
  void watch(QObject* target);

  Phase phase = Phase::free;
  HoldFilter filter;
  std::deque<HoldFilter::Kept> kept;  // keys and close requests, in the order given
  std::vector<QPointer<QWidget>> closing;  // windows that close once the keys have gone on
  QTimer nextStep;  // asked for once: the keys go on one at a time, each from a pass of its own
  QPointer<QObject> watched;  // the modal window waited for, or the application

  int holds = 0;              // holding: the holds begun and not yet ended
  QPointer<QWidget> modal;    // waitingForModal
  // waitingForWindow, handingOn: a modal window that had the keyboard has gone since the last
  // key went on.
  bool keyboardLeftByModal = false;
};
