#pragma once

#include "IVBVariablePartBase.h"

// A variable part that holds a window made elsewhere. It observes the window it holds, passes
// each of the window's notifications on to its own observers, forgets the window when the
// window announces its deletion, and announces each time it is set.
// Window must offer enableNotification and be a notifier whose deletion id is Window::deleteId.
template <class Window>
class WindowVariable : public IVBVariablePartBase<Window> {
public:
  WindowVariable() = default;
  ~WindowVariable() override { release(); }

  Window* target() const { return heldWindow; }

  WindowVariable& setTarget(Window* window) {
    if (window != heldWindow) {
      release();
      heldWindow = window;
      if (heldWindow != nullptr) {
        heldWindow->enableNotification(true);
        this->handleNotificationsFor(*heldWindow);
      }
    }
    this->notifyObservers(INotificationEvent(nullptr, *this));
    this->notifyObservers(INotificationEvent(IVBVariableClassBase::targetId, *this));
    return *this;
  }

  // Observers see a deletion notice while target() still names the window; the window is
  // forgotten afterwards even when one of them throws, so that no pointer to it is kept.
  IObserver& dispatchNotificationEvent(const INotificationEvent& event) override {
    try {
      this->notifyObservers(event);
    } catch (...) {
      forgetIfGoing(event);
      throw;
    }
    forgetIfGoing(event);
    return *this;
  }

private:
  // The window is already going away: forget it, without leaving or deleting it.
  void forgetIfGoing(const INotificationEvent& event) {
    if (event.notificationId() == IStandardNotifier::deleteId ||
        event.notificationId() == Window::deleteId)
      heldWindow = nullptr;
  }

  void release() {
    if (heldWindow == nullptr)
      return;
    this->stopHandlingNotificationsFor(*heldWindow);
    if (this->isAutoDeleteTarget())
      delete heldWindow;
    heldWindow = nullptr;
  }

  Window* heldWindow = nullptr;
};
