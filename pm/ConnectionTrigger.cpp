/*
 * Matches the id first. With a command id set, the event data must also point to an IEvent
 * carrying that id.
 */
#include "ConnectionTrigger.h"

#include "IEvent.h"

bool ConnectionTrigger::matches(const INotificationEvent& event) const {
  if (event.notificationId() != id)
    return false;
  if (!commandId)
    return true;
  const auto* command = static_cast<const IEvent*>(event.eventData().asPointer());
  return command != nullptr && command->parameter1().number1() == *commandId;
}
