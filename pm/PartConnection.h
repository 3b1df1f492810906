#pragma once

#include <functional>

#include "ConnectionTrigger.h"
#include "IException.h"
#include "INotifier.h"
#include "IObserver.h"

class IVBFileDialog;

// A connection: observes one notifier and, on its trigger, performs one action on its target.
// An IException from the action is dropped; any other exception passes on to the announcer.
// Each connection runs its own test and its own handler, so connections sharing a trigger run
// independently, in the order in which they were registered.
template <class Source, class Target>
class PartConnection : public IObserver, public INotifier {
public:
  using Action = std::function<void(PartConnection&, const INotificationEvent&)>;
  using Guard = std::function<bool(const PartConnection&)>;

  PartConnection& initialize(Source* sourcePart, Target* targetPart) {
    source = sourcePart;
    target = targetPart;
    enableNotification();
    return *this;
  }

  // What the connection does; set once by its owner when it wires the connection.
  PartConnection& answer(ConnectionTrigger on, Action act, Guard onlyIf = {}) {
    trigger = on;
    action = std::move(act);
    guard = std::move(onlyIf);
    return *this;
  }

  // For a connection that works with the file chosen in a dialog.
  PartConnection& setDialog(IVBFileDialog* fileDialog) {
    dialog = fileDialog;
    return *this;
  }

  IObserver& dispatchNotificationEvent(const INotificationEvent& event) override {
    if (guard && !guard(*this))
      return *this;
    if (!action || !trigger.matches(event))
      return *this;
    try {
      action(*this, event);
    } catch (const IException&) {
      // A failed action is dropped without a word: the user sees nothing, and what the action
      // did before it failed stays done.
    }
    return *this;
  }

  Source* source = nullptr;
  Target* target = nullptr;
  IVBFileDialog* dialog = nullptr;

private:
  ConnectionTrigger trigger;
  Action action;
  Guard guard;
};
