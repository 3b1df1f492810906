#pragma once

#include "IEventData.h"

class INotifier;

// A notification id is the address of a constant text such as "IButton::buttonClick".
// Ids are compared by address, never by text; a null id is an id of its own.
using INotificationId = const char*;

// What a notifier hands to each of its observers.
class INotificationEvent {
public:
  INotificationEvent(INotificationId id, INotifier& notifier, bool notifierAttrChanged = true,
                     const IEventData& eventData = IEventData(),
                     const IEventData& observerData = IEventData())
      : id(id), announcer(&notifier), attrChanged(notifierAttrChanged), event(eventData),
        observer(observerData) {}

  INotificationId notificationId() const { return id; }
  INotifier& notifier() const { return *announcer; }
  bool hasNotifierAttrChanged() const { return attrChanged; }
  IEventData eventData() const { return event; }
  IEventData observerData() const { return observer; }

  INotificationEvent& setObserverData(const IEventData& data) {
    observer = data;
    return *this;
  }

private:
  INotificationId id;
  INotifier* announcer;
  bool attrChanged;
  IEventData event;
  IEventData observer;
};
