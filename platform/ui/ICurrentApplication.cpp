#include "ICurrentApplication.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>
#include <cstdlib>

#include "CodePageText.h"
#include "ToolkitApplication.h"

ICurrentApplication& ICurrentApplication::current() {
  // Never destroyed: windows and modules may still report to it while the process ends.
  static ICurrentApplication* const application = new ICurrentApplication;
  return *application;
}

ICurrentApplication& ICurrentApplication::setArgs(int argc, char** argv) {
  // Qt reads the arguments for as long as it lives: once it has been made from this copy,
  // the copy stays as it is.
  if (applicationMade)
    return *this;
  arguments.assign(argv, argv + argc);
  // The toolkit gets the program's name alone, so that no argument changes how it runs.
  toolkitArgumentCount = arguments.empty() ? 0 : 1;
  toolkitArguments = {arguments.empty() ? nullptr : arguments.front().data(), nullptr};
  if (QCoreApplication::instance() == nullptr) {
    makeToolkitApplication(toolkitArgumentCount, toolkitArguments.data());
    applicationMade = true;
  }
  return *this;
}

ICurrentApplication& ICurrentApplication::setResourceLibrary(const char* moduleName) {
  // Loaded before it replaces the module in use, which a failure leaves in place.
  messageModule = IDynamicLinkLibrary(moduleName);
  return *this;
}

const IDynamicLinkLibrary& ICurrentApplication::userResourceLibrary() const {
  return IDynamicLinkLibrary::programModule();
}

// Stands in for a message that no module holds, as when the message module itself is missing.
static IString fallbackText(unsigned long id, std::size_t insertCount) {
  IString text = "The window layer's message texts are not available (message " +
                 std::to_string(id);
  for (std::size_t n = 1; n <= insertCount; ++n)
    text += (n == 1 ? ": %" : ", %") + std::to_string(n);
  return text + ").";
}

// Puts insert n in place of each %n, in one pass over the message: text that an insert brings
// in is never read for placeholders, so a file name holding "%2" stays as it is.
static std::string withInserts(const std::string& message,
                               std::initializer_list<MessageInsert> inserts) {
  std::string text;
  for (std::size_t at = 0; at < message.size(); ++at) {
    const char next = at + 1 < message.size() ? message[at + 1] : '\0';
    const std::size_t n = next >= '1' && next <= '9' ? static_cast<std::size_t>(next - '0') : 0;
    if (message[at] == '%' && n >= 1 && n <= inserts.size()) {
      text += inserts.begin()[n - 1].text();
      ++at;
    } else {
      text += message[at];
    }
  }
  return text;
}

std::string ICurrentApplication::messageText(unsigned long id,
                                             std::initializer_list<MessageInsert> inserts) const {
  IString text = messageModule ? messageModule->loadString(id) : IString();
  if (text.empty())
    text = fallbackText(id, inserts.size());
  return withInserts(hostText(text), inserts);
}

ICurrentApplication& ICurrentApplication::run() {
  if (primaryWindows == 0)
    return *this;
  QEventLoop loop;
  runningLoop = &loop;
  loop.exec();
  runningLoop = nullptr;
  return *this;
}

void ICurrentApplication::exit() {
  std::exit(0);
}

void ICurrentApplication::addPrimaryWindow(QWidget& widget) {
  ++primaryWindows;
  QObject::connect(&widget, &QObject::destroyed, [this] { primaryWindowDestroyed(); });
}

void ICurrentApplication::primaryWindowDestroyed() {
  if (--primaryWindows == 0 && runningLoop != nullptr)
    runningLoop->quit();
}
