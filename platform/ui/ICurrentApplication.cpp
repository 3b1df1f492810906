#include "ICurrentApplication.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>
#include <cstdlib>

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

static void replaceAll(IString& text, const IString& placeholder, const IString& insert) {
  for (std::size_t at = text.find(placeholder); at != IString::npos;
       at = text.find(placeholder, at + insert.size()))
    text.replace(at, placeholder.size(), insert);
}

IString ICurrentApplication::messageText(unsigned long id,
                                         std::initializer_list<IString> inserts) const {
  IString text = messageModule ? messageModule->loadString(id) : IString();
  if (text.empty())
    text = fallbackText(id, inserts.size());
  std::size_t n = 1;
  for (const IString& insert : inserts)
    replaceAll(text, "%" + std::to_string(n++), insert);
  return text;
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
