#pragma once

#include "INotifier.h"

// A variable part: a notifier that stands for an object made elsewhere. With auto-delete on,
// the variable deletes an object that it lets go of.
class IVBVariableClassBase : public INotifier {
public:
  // Announced each time the variable's target is set.
  static const INotificationId targetId;

  virtual bool isAutoDeleteTarget() const { return autoDelete != 0; }
  virtual IVBVariableClassBase& setAutoDeleteTarget(bool on = true) {
    autoDelete = on ? 1 : 0;
    return *this;
  }

private:
  unsigned long autoDelete = 0;
};
