#include "QKOrvane.h"

#include <initializer_list>

#include "IAnimatedButton.h"
#include "IButton.h"
#include "IEntryField.h"
#include "IGroupBox.h"
#include "IInfoArea.h"
#include "IMultiCellCanvas.h"
#include "IMultiLineEdit.h"
#include "IToolBar.h"
#include "IToolBarButton.h"

namespace {
// The options menu's command that closes the window.
const unsigned short exitCommand = 15013;

ConnectionTrigger command(unsigned short commandId) {
  return ConnectionTrigger(IWindow::commandId, commandId);
}
} // namespace

QKOrvane& QKOrvane::initializePart() {
  makeConnections();
  notifyObservers(INotificationEvent(readyId, *this, true));
  return *this;
}

template <class Source, class Target>
void QKOrvane::wire(PartConnection<Source, Target>* connection, Source* source, Target* target,
                    INotifier& notifier, ConnectionTrigger trigger,
                    typename PartConnection<Source, Target>::Action action) {
  connection->initialize(source, target).answer(trigger, std::move(action));
  connection->handleNotificationsFor(notifier);
  registrations.emplace_back(connection, &notifier);
}

bool QKOrvane::makeConnections() {
  for (INotifier* part : std::initializer_list<INotifier*>{
           this, clientCanvas, phraseField, bannerEdit, separatorBox, toolBar, generateButton,
           copyButton, flushButton, saveButton, printButton, exitButton, infoArea})
    part->enableNotification(true);

  // The connection index. Connections registered with one notifier run in this order.
  // clang-format off
  //   connection                   source          target          notifier         trigger                  action
  wire(generateButtonConnection,    generateButton, this,           *generateButton, IButton::buttonClickId,  [](auto& c, auto&) { c.target->generateBanner(); });
  wire(exitMenuConnection,          optionsMenu,    this,           *bannerEdit,     command(exitCommand),    [](auto& c, auto&) { c.target->close(); });
  wire(exitButtonConnection,        exitButton,     this,           *exitButton,     IButton::buttonClickId,  [](auto& c, auto&) { c.target->close(); });
  wire(visibleAnimationConnection,  this,           generateButton, *this,           IWindow::visibleId,      [](auto& c, auto&) { c.target->startAnimation(c.source->isVisible() ? 1 : 0); });
  wire(visibleGlyphTableConnection, this,           this,           *this,           IWindow::visibleId,      [](auto& c, auto&) { c.target->initGlyphTable(); });
  // clang-format on
  return true;
}
