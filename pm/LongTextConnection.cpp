#include "LongTextConnection.h"

#include "IException.h"
#include "IVBFlyText.h"

namespace {
// Marks the connection busy for as long as it lives.
class BusyScope {
public:
  explicit BusyScope(bool& busy) : busy(busy) { busy = true; }
  ~BusyScope() { busy = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

private:
  bool& busy;
};
} // namespace

LongTextConnection& LongTextConnection::initialize(IInfoArea* area, IVBFlyText* fly) {
  infoArea = area;
  flyText = fly;
  busy = false;
  return *this;
}

LongTextConnection& LongTextConnection::apply() {
  if (busy)
    return *this;
  const BusyScope scope(busy);
  try {
    flyText->setLongTextControl(infoArea);
  } catch (const IException&) {
    // The fly-over help keeps the control it had; nothing is shown.
  }
  return *this;
}

IObserver& LongTextConnection::dispatchNotificationEvent(const INotificationEvent& event) {
  if (event.notificationId() == nullptr)
    apply();
  return *this;
}
