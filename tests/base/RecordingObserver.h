#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "IObserver.h"

// The text of a notification id as a test log shows it.
inline std::string idText(INotificationId id) {
  return id == nullptr ? "(null)" : id;
}

// Logs each notification it receives as "name:id" into a log that the test shares among its
// observers, keeps the observer data it was handed, then runs its reaction, if any.
class RecordingObserver : public IObserver {
public:
  using Reaction = std::function<void(const INotificationEvent&)>;

  RecordingObserver(std::string name, std::vector<std::string>& log, Reaction reaction = {})
      : name(std::move(name)), log(log), reaction(std::move(reaction)) {}

  IObserver& dispatchNotificationEvent(const INotificationEvent& event) override {
    log.push_back(name + ":" + idText(event.notificationId()));
    lastObserverData = event.observerData().asUnsignedLong();
    if (reaction)
      reaction(event);
    return *this;
  }

  unsigned long lastObserverData = 0;

private:
  std::string name;
  std::vector<std::string>& log;
  Reaction reaction;
};
