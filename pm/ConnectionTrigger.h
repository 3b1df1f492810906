#pragma once

#include <optional>

#include "INotificationEvent.h"

// The notification a connection answers: an id and, for a window command, the command id
// that the low 16 bits of the command event's first parameter must carry.
class ConnectionTrigger {
public:
  ConnectionTrigger(INotificationId id = nullptr) : id(id) {}
  ConnectionTrigger(INotificationId commandNotificationId, unsigned short commandId)
      : id(commandNotificationId), commandId(commandId) {}

  bool matches(const INotificationEvent& event) const;

private:
  INotificationId id;
  std::optional<unsigned short> commandId;
};
