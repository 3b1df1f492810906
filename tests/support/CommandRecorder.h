/*
 * Observes one window for its own lifetime, appending each command notification's number to
 * commands and counting button-click notifications in clicks.
 */
#pragma once

#include <vector>

#include "IButton.h"
#include "IEvent.h"
#include "IObserver.h"
#include "IWindow.h"

// Records the commands that a window announces, and its button clicks.
class CommandRecorder : public IObserver {
public:
  explicit CommandRecorder(IWindow& window) : window(window) { handleNotificationsFor(window); }
  ~CommandRecorder() override { stopHandlingNotificationsFor(window); }

  IObserver& dispatchNotificationEvent(const INotificationEvent& event) override {
    if (event.notificationId() == IWindow::commandId)
      commands.push_back(
          static_cast<const IEvent*>(event.eventData().asPointer())->parameter1().number1());
    if (event.notificationId() == IButton::buttonClickId)
      ++clicks;
    return *this;
  }

  std::vector<unsigned long> commands;
  int clicks = 0;

private:
  IWindow& window;
};
