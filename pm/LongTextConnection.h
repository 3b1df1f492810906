#pragma once

#include "IObserver.h"

class IInfoArea;
class IVBFlyText;

// Makes the info area the fly-over help's long-text control, and makes it so again whenever
// the info area or the fly-over part announces an event without a notification id. Unlike
// the other connections it observes two notifiers and announces nothing.
class LongTextConnection : public IObserver {
public:
  LongTextConnection& initialize(IInfoArea* infoArea, IVBFlyText* flyText);
  // Sets the long-text control; does nothing while it is already doing so.
  LongTextConnection& apply();

  IObserver& dispatchNotificationEvent(const INotificationEvent& event) override;

private:
  IInfoArea* infoArea = nullptr;
  IVBFlyText* flyText = nullptr;
  bool busy = false;
};
