#include "StartUp.h"

#include "ICurrentApplication.h"
#include "IException.h"
#include "IMessageBox.h"
#include "orvo.h"

// Makes the main part, which shows the main window and returns once it is closed; a failure
// to make the part is shown, and the user may retry it. Then runs the message loop.
int orvoMain(int argc, char** argv) {
  ICurrentApplication& application = ICurrentApplication::current();
  application.setArgs(argc, argv);

  IMessageBox::Response answer;
  do {
    answer = IMessageBox::unknown;
    try {
      orvo* part = new orvo;
      part->initializePart();
    } catch (const IException& exception) {
      IMessageBox box(IWindow::desktopWindow());
      answer = box.show(exception, 0);
    }
  } while (answer == IMessageBox::retry);

  if (answer == IMessageBox::cancel)
    application.exit();
  application.run();
  return 0;
}
