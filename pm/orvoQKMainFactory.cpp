#include "orvoQKMainFactory.h"

#include "QKOrvane.h"

static const char newObjectCreatedText[] = "orvoQKMainFactory::newObjectCreatedId";
const INotificationId orvoQKMainFactory::newObjectCreatedId = newObjectCreatedText;

orvoQKMainFactory::orvoQKMainFactory(unsigned long windowId) : windowId(windowId) {
  enableNotification();
}

// The factory's deletion is announced to nobody.
orvoQKMainFactory::~orvoQKMainFactory() {
  disableNotification();
}

QKOrvane* orvoQKMainFactory::create() {
  // A primary window: the desktop is its parent and it has no owner, so the application's
  // message loop ends once it is gone.
  auto* window = new QKOrvane(windowId, IWindow::desktopWindow(), nullptr,
                              QKOrvane::defaultFramingSpec(), QKOrvane::defaultStyle(),
                              QKOrvane::defaultTitle().c_str());
  window->enableNotification(true);
  window->initializePart();
  notifyObservers(INotificationEvent(newObjectCreatedId, *this, true, IEventData(window)));
  return window;
}
