/*
 * Registration goes through the notifier: each method hands this observer over and returns it for
 * chaining.
 */
#include "IObserver.h"

#include "INotifier.h"

IObserver& IObserver::handleNotificationsFor(INotifier& notifier, const IEventData& observerData) {
  notifier.addObserver(*this, observerData);
  return *this;
}

IObserver& IObserver::stopHandlingNotificationsFor(INotifier& notifier) {
  notifier.removeObserver(*this);
  return *this;
}
