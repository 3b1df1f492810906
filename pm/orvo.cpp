/*
 * Builds the program's top-level part. The constructor makes the window factory, the variable that
 * holds the window and three connections; the destructor detaches and deletes them all.
 * makeConnections chains these pieces: the readyId that initializePart announces makes the factory
 * create the main window, and the factory's announcement of that window first stores it in the
 * variable, then shows it modally.
 */
#include "orvo.h"

#include "ICurrentApplication.h"
#include "orvoQKMainFactory.h"

// The id is the array's address, so every use of readyId names one and the same id.
static const char readyText[] = "orvo::readyId";
const INotificationId orvo::readyId = readyText;

// The window id of the main window, from which its children's ids are made.
static const unsigned long mainWindowId = 15000;

orvo::orvo() {
  factory = new orvoQKMainFactory(mainWindowId);
  mainWindow = new MainWindowVariable;
  createWindowConnection = new PartConnection<orvo, orvoQKMainFactory>;
  holdWindowConnection = new PartConnection<orvoQKMainFactory, MainWindowVariable>;
  showWindowConnection = new PartConnection<orvoQKMainFactory, MainWindowVariable>;
  // The window layer's own message texts; throws a recoverable IException when the module
  // cannot be loaded.
  ICurrentApplication::current().setResourceLibrary("qkva_r3u");
}

// Each connection stops observing its notifier before anything is deleted, and the factory is
// deleted only after the connections that observe it.
orvo::~orvo() {
  createWindowConnection->stopHandlingNotificationsFor(*this);
  holdWindowConnection->stopHandlingNotificationsFor(*factory);
  showWindowConnection->stopHandlingNotificationsFor(*factory);
  delete createWindowConnection;
  delete holdWindowConnection;
  delete showWindowConnection;
  delete factory;
  delete mainWindow;
}

orvo& orvo::initializePart() {
  makeConnections();
  notifyObservers(INotificationEvent(readyId, *this, true));
  return *this;
}

bool orvo::makeConnections() {
  // With notification off, the readyId announcement from initializePart would reach no connection.
  enableNotification(true);
  factory->enableNotification(true);
  mainWindow->enableNotification(true);

  createWindowConnection->initialize(this, factory)
      .answer(readyId, [](auto& c, auto&) { c.target->create(); });
  createWindowConnection->handleNotificationsFor(*this);

  holdWindowConnection->initialize(factory, mainWindow)
      .answer(
          orvoQKMainFactory::newObjectCreatedId,
          [](auto& c, const INotificationEvent& event) {
            // The event data is the window pointer that create put into its announcement.
            c.target->setTarget(static_cast<QKOrvane*>(event.eventData().asPointer()));
          },
          [](const auto& c) { return c.target != nullptr; });
  holdWindowConnection->handleNotificationsFor(*factory);

  // Registered after holdWindowConnection on the same notifier, so it runs once the variable
  // already holds the window; its condition skips the show when nothing is held.
  showWindowConnection->initialize(factory, mainWindow)
      .answer(
          orvoQKMainFactory::newObjectCreatedId,
          [](auto& c, auto&) { c.target->target()->showModally(); },
          [](const auto& c) { return c.target->target() != nullptr; });
  showWindowConnection->handleNotificationsFor(*factory);
  return true;
}
