#include "ToolkitApplication.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace {
// A message of the toolkit, kept with the parts of its context that outlive the call.
struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};

std::mutex heldMessagesLock;  // the toolkit may report from threads of its own
std::vector<HeldMessage> heldMessages;
std::string programName;
std::string programPath;  // as the program was started

// The toolkit ends the process with a fatal message when it has no display, after several
// lines about its plug-ins. Holding its messages back keeps them from a user who only needs to
// know that a display is missing.
void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    const std::lock_guard<std::mutex> held(heldMessagesLock);
    heldMessages.push_back({type, context.category != nullptr ? context.category : "", text});
    return;
  }
  const char* display = std::getenv("DISPLAY");
  const std::string reason = display == nullptr || *display == '\0'
                                 ? "DISPLAY is not set"
                                 : "the display \"" + std::string(display) + "\" cannot be opened";
  std::fprintf(stderr,
               "%s needs a display, and %s: run it in a desktop session, or on a display of "
               "its own with \"xvfb-run -a %s\".\n",
               programName.c_str(), reason.c_str(), programPath.c_str());
  std::_Exit(1);
}

std::string baseName(const char* path) {
  const std::string name = path == nullptr ? "" : path;
  const std::string base = name.substr(name.find_last_of('/') + 1);
  return base.empty() ? "This program" : base;
}
} // namespace

void makeToolkitApplication(int& argc, char** argv) {
  programName = baseName(argc > 0 ? argv[0] : nullptr);
  programPath = argc > 0 && argv[0] != nullptr ? argv[0] : programName;
  const QtMessageHandler previous = qInstallMessageHandler(holdMessage);
  new QApplication(argc, argv);
  qInstallMessageHandler(previous);
  const std::lock_guard<std::mutex> held(heldMessagesLock);
  for (const HeldMessage& message : heldMessages)
    previous(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.c_str()),
             message.text);
  heldMessages.clear();
}
