#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "IDynamicLinkLibrary.h"
#include "IString.h"
#include "MessageInsert.h"

class QEventLoop;
class QWidget;

// The process's application: its arguments, its resource libraries, its message loop and the
// count of its primary windows (frames whose parent is the desktop and that have no owner).
class ICurrentApplication {
public:
  static ICurrentApplication& current();

  // Keeps a copy of the arguments and, when there is no Qt application yet, makes one that
  // sees the program's name only. Without a display the process ends there (see
  // makeToolkitApplication).
  ICurrentApplication& setArgs(int argc, char** argv);

  // Makes the named module the source of the layer's own message texts, loading it at once.
  // Throws a recoverable IException when it cannot be loaded.
  ICurrentApplication& setResourceLibrary(const char* moduleName);
  // The module that the program's window resources come from: the program's own.
  const IDynamicLinkLibrary& userResourceLibrary() const;
  // The layer's message `id` as the host's text, with %1, %2, ... replaced by `inserts`. When
  // no module holds it, a text saying that the layer's messages are not available, with the id
  // and the inserts, stands in.
  std::string messageText(unsigned long id,
                          std::initializer_list<MessageInsert> inserts = {}) const;

  // Runs the message loop until the last primary window has been destroyed; returns at once
  // when there is none.
  ICurrentApplication& run();
  // Ends the process at once with status 0.
  [[noreturn]] void exit();

  // Counts `widget` as a primary window until it is destroyed.
  void addPrimaryWindow(QWidget& widget);

private:
  ICurrentApplication() = default;
  void primaryWindowDestroyed();

  std::vector<std::string> arguments;
  std::vector<char*> toolkitArguments;
  int toolkitArgumentCount = 0;
  bool applicationMade = false;
  std::optional<IDynamicLinkLibrary> messageModule;
  int primaryWindows = 0;
  QEventLoop* runningLoop = nullptr;
};
