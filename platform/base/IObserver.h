#pragma once

#include "IEventData.h"
#include "INotificationEvent.h"

class INotifier;

// Receives the announcements of the notifiers it has registered with. Its destructor does not
// leave those notifiers: whoever owns an observer makes it stop observing before deleting it.
class IObserver {
public:
  IObserver() = default;
  IObserver(const IObserver&) = delete;
  IObserver& operator=(const IObserver&) = delete;
  virtual ~IObserver() = default;

  virtual IObserver& handleNotificationsFor(INotifier& notifier,
                                            const IEventData& observerData = IEventData());
  virtual IObserver& stopHandlingNotificationsFor(INotifier& notifier);
  virtual IObserver& dispatchNotificationEvent(const INotificationEvent& event) = 0;
};
