#pragma once

#include "INotifier.h"
#include "MainWindowVariable.h"
#include "PartConnection.h"

class QKOrvane;
class orvoQKMainFactory;

// The program's top-level part. Once ready, it has its factory make the main window, holds
// the window in a variable and shows it modally: initializePart returns when the window has
// been closed.
class orvo : public INotifier {
public:
  static const INotificationId readyId;

  orvo();
  ~orvo() override;

  virtual orvo& initializePart();
  virtual bool makeConnections();

private:
  friend struct OrvoAccess;

  orvoQKMainFactory* factory = nullptr;
  MainWindowVariable* mainWindow = nullptr;
  PartConnection<orvo, orvoQKMainFactory>* createWindowConnection = nullptr;
  PartConnection<orvoQKMainFactory, MainWindowVariable>* holdWindowConnection = nullptr;
  PartConnection<orvoQKMainFactory, MainWindowVariable>* showWindowConnection = nullptr;
};
