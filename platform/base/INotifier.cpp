/*
 * Keeps a vector of registrations, each an observer, its data and a serial from a counter that
 * only grows, and delivers each announcement to them while notification is enabled. Delivery
 * copies the event for each observer to attach that registration's data, so observers never see
 * each other's data. Removal erases every registration of the observer, while lookup by observer
 * finds only the first one.
 */
#include "INotifier.h"

#include <algorithm>

#include "IObserver.h"

static const char standardDeleteText[] = "IStandardNotifier::delete";
// Ids compare by address, so deleteId matches only announcements made with this constant, not
// another text that reads the same.
const INotificationId IStandardNotifier::deleteId = standardDeleteText;

INotifier::~INotifier() {
  notifyObservers(IStandardNotifier::deleteId);
}

INotifier& INotifier::enableNotification(bool enable) {
  notificationEnabled = enable;
  return *this;
}

INotifier& INotifier::disableNotification() {
  return enableNotification(false);
}

bool INotifier::isEnabledForNotification() const {
  return notificationEnabled;
}

INotifier& INotifier::notifyObservers(const INotificationEvent& event) {
  if (!notificationEnabled)
    return *this;
  // Observers may register or leave while they are being called: walk a snapshot, and skip
  // a registration that has ended when its turn comes.
  const std::vector<Registration> snapshot = observers;
  for (const Registration& entry : snapshot) {
    if (!isRegistered(entry.serial))
      continue;
    INotificationEvent delivered(event);
    delivered.setObserverData(entry.observerData);
    entry.observer->dispatchNotificationEvent(delivered);
  }
  return *this;
}

INotifier& INotifier::notifyObservers(INotificationId id) {
  return notifyObservers(INotificationEvent(id, *this));
}

INotifier& INotifier::addObserver(IObserver& observer, const IEventData& observerData) {
  // The serial grows with each call and is never reused, so no two registrations in the list share
  // one.
  observers.push_back({&observer, observerData, nextSerial++});
  return *this;
}

INotifier& INotifier::removeObserver(IObserver& observer) {
  observers.erase(std::remove_if(observers.begin(), observers.end(),
                                 [&](const Registration& r) { return r.observer == &observer; }),
                  observers.end());
  return *this;
}

INotifier& INotifier::removeAllObservers() {
  observers.clear();
  return *this;
}

int INotifier::observerIndex(const IObserver& observer) const {
  const Registration* found = registrationOf(&observer);
  // The index is the pointer distance into the vector, so an observer registered twice reports the
  // slot of its earlier registration.
  return found == nullptr ? -1 : static_cast<int>(found - observers.data());
}

const INotifier::Registration* INotifier::registrationOf(const IObserver* observer) const {
  for (const Registration& entry : observers)
    if (entry.observer == observer)
      return &entry;
  return nullptr;
}

bool INotifier::isRegistered(unsigned long serial) const {
  return std::any_of(observers.begin(), observers.end(),
                     [&](const Registration& r) { return r.serial == serial; });
}
