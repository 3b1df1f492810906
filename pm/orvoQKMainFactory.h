#pragma once

#include "INotifier.h"

class QKOrvane;

// Makes the main window, with the window id it was given, and announces each new window.
class orvoQKMainFactory : public INotifier {
public:
  static const INotificationId newObjectCreatedId;

  explicit orvoQKMainFactory(unsigned long windowId);
  ~orvoQKMainFactory() override;

  QKOrvane* create();

private:
  unsigned long windowId;
};
