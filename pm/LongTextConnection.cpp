/*
 * Makes the info area the fly-over help's long-text control whenever a notification without an id
 * arrives. While apply runs, busy is held by an IScopedFlag, so a nested apply returns at once.
 * initialize clears busy.
 */
#include "LongTextConnection.h"

#include "IException.h"
#include "IScopedFlag.h"
#include "IVBFlyText.h"

LongTextConnection& LongTextConnection::initialize(IInfoArea* area, IVBFlyText* fly) {
  infoArea = area;
  flyText = fly;
  busy = false;
  return *this;
}

LongTextConnection& LongTextConnection::apply() {
  if (busy)
    return *this;
  const IScopedFlag applying(busy);
  try {
    flyText->setLongTextControl(infoArea);
  } catch (const IException&) {
    // The fly-over help keeps the control it had; nothing is shown.
  }
  return *this;
}

IObserver& LongTextConnection::dispatchNotificationEvent(const INotificationEvent& event) {
  if (event.notificationId() == nullptr)
    apply();
  return *this;
}
