#pragma once

#include <cstddef>
#include <vector>

#include "IEventData.h"
#include "INotificationEvent.h"

class IObserver;

// Announces notifications to an ordered list of observers. Notification is off after
// construction; while it is off, announcements are dropped. An announcement calls the
// observers registered when it starts, in registration order, skipping those that have left
// meanwhile. It catches nothing: an exception from an observer ends the announcement.
class INotifier {
public:
  INotifier() = default;
  INotifier(const INotifier&) = delete;
  INotifier& operator=(const INotifier&) = delete;
  // Announces IStandardNotifier::deleteId while notification is on.
  virtual ~INotifier();

  virtual INotifier& enableNotification(bool enable = true);
  virtual INotifier& disableNotification();
  virtual bool isEnabledForNotification() const;

  virtual INotifier& notifyObservers(const INotificationEvent& event);
  // Announces `id` with the flag set and no event data.
  virtual INotifier& notifyObservers(INotificationId id);

  virtual INotifier& addObserver(IObserver& observer, const IEventData& observerData = IEventData());
  virtual INotifier& removeObserver(IObserver& observer);
  virtual INotifier& removeAllObservers();

  std::size_t observerCount() const { return observers.size(); }
  // The position of `observer` in the list, or -1 when it is not registered.
  int observerIndex(const IObserver& observer) const;

private:
  // Each registration has its own serial, so that an observer that leaves and registers again
  // during an announcement counts as new there, as does a new observer at a freed address.
  struct Registration {
    IObserver* observer;
    IEventData observerData;
    unsigned long serial;
  };

  const Registration* registrationOf(const IObserver* observer) const;
  bool isRegistered(unsigned long serial) const;

  std::vector<Registration> observers;
  unsigned long nextSerial = 0;
  bool notificationEnabled = false;
};

// The id that every notifier announces as it is destroyed.
struct IStandardNotifier {
  static const INotificationId deleteId;
};
