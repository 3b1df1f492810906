/*
 * Wires the main window's buttons, menus, file dialogs and visibility to actions on the banner
 * editor, the dialogs and the window itself. makeConnections first turns notification on for each
 * listed part, then calls wire once per connection: wire sets the connection's source and target,
 * gives it one trigger and one action, makes it observe one notifier and records the pair in
 * registrations. Menu choices arrive as commands announced by the menu's owner window, so
 * options-menu connections observe bannerEdit and print-menu connections observe printButton.
 * initializePart announces readyId only after every connection is in place.
 */
#include "QKOrvane.h"

#include <initializer_list>

#include "IAnimatedButton.h"
#include "IButton.h"
#include "IEntryField.h"
#include "IGroupBox.h"
#include "IInfoArea.h"
#include "IMultiCellCanvas.h"
#include "IMultiLineEdit.h"
#include "IRange.h"
#include "IToolBar.h"
#include "IToolBarButton.h"
#include "IVBFileDialog.h"
#include "IVBFlyText.h"
#include "LongTextConnection.h"
#include "QKOrvaneMenuIds.h"

namespace {
// A choice of a pop-up menu, as the menu's owner window announces it.
ConnectionTrigger command(unsigned short commandId) {
  // Matches a commandId announcement whose command event carries this id in the low 16 bits of its
  // first parameter; the high bits take no part, so a parameter of 0x12340000 | saveAsItem still
  // matches saveAsItem.
  return ConnectionTrigger(IWindow::commandId, commandId);
}

// Triggers match ids by address alone, so these use the library's own id objects, not text that
// merely reads the same.
const ConnectionTrigger click(IButton::buttonClickId);
const ConnectionTrigger visibilityChange(IWindow::visibleId);
const ConnectionTrigger fileChosen(IVBFileDialog::pressedOkId);

// The actions, each on the connection's target.
const auto deleteAllText = [](auto& c, auto&) { c.target->removeAll(); };
// Selects from position 0 to IMultiLineEdit::end, so a copy or cut wired after it on the same
// trigger takes the whole text.
const auto selectAllText = [](auto& c, auto&) { c.target->selectRange(IRange(0, IMultiLineEdit::end)); };
const auto copyText = [](auto& c, auto&) { c.target->copy(0); };
const auto cutText = [](auto& c, auto&) { c.target->cut(0); };
const auto setSaveAsMode = [](auto& c, auto&) { c.target->setSaveAsDialog(); };
const auto showDialog = [](auto& c, auto&) { c.target->showModally(nullptr, IVBFileDialog::defaultStyle(), nullptr); };
// Reads the file name through the connection's dialog pointer, which setDialog must have set
// before the dialog reports OK, and loads that file into the editor as plain text.
const auto importChosenFile = [](auto& c, auto&) { c.target->importFromFile(c.dialog->fileName(0).c_str(), IMultiLineEdit::cfText); };
// saveBanner catches an IAccessError itself and shows it, so this action does not throw for a file
// that cannot be written.
const auto saveToChosenFile = [](auto& c, auto&) { c.target->saveBanner(c.dialog->fileName(0)); };
const auto generate = [](auto& c, auto&) { c.target->generateBanner(); };
const auto closeFrame = [](auto& c, auto&) { c.target->close(); };
// The animation starts afresh at the second bitmap when the window is shown, the first when hidden.
const auto restartAnimation = [](auto& c, auto&) { c.target->startAnimation(c.source->isVisible() ? 1 : 0); };
const auto fillGlyphTable = [](auto& c, auto&) { c.target->initGlyphTable(); };
const auto noteSaved = [](auto& c, auto&) { c.target->bannerSaved(); };
// Each call makes a separate action bound to one device name. The literals passed in last the
// whole program, so the captured pointer stays valid, and printBanner receives it as an IString.
auto printTo(const char* device) {
  return [device](auto& c, auto&) { c.target->printBanner(device); };
}
} // namespace

QKOrvane& QKOrvane::initializePart() {
  makeConnections();
  // Observers hear readyId only after every connection exists, so a reaction to readyId can rely
  // on them.
  notifyObservers(INotificationEvent(readyId, *this, true));
  return *this;
}

// Makes every connection except longTextConnection. Each one gets exactly one trigger and one
// action, and the action is moved into the connection.
template <class Source, class Target>
void QKOrvane::wire(PartConnection<Source, Target>* connection, Source* source, Target* target,
                    INotifier& notifier, ConnectionTrigger trigger,
                    typename PartConnection<Source, Target>::Action action) {
  // Besides storing source and target, initialize turns the connection's own notification on.
  connection->initialize(source, target).answer(trigger, std::move(action));
  // Observing starts here, so connections on one notifier run in the order of their wire calls.
  connection->handleNotificationsFor(notifier);
  // Keeps each connection paired with the notifier it observes.
  registrations.emplace_back(connection, &notifier);
}

bool QKOrvane::makeConnections() {
  // A notifier with notification off announces nothing, so without this loop no connection would
  // fire. The two menus are not in the list because their choices are announced by bannerEdit and
  // printButton.
  for (INotifier* part : std::initializer_list<INotifier*>{
           saveDialog, openDialog, this, clientCanvas, phraseField, bannerEdit, separatorBox,
           toolBar, generateButton, copyButton, flushButton, saveButton, printButton, exitButton,
           infoArea, flyText})
    part->enableNotification(true);

  // The connection index. Connections registered with one notifier run in this order:
  // select before copy or cut, save-as mode before the save dialog shows, the export before
  // bannerSaved, the animation restart before the glyph table fill.
  // clang-format off
  //   connection                         source          target          notifier         trigger                      action
  wire(flushButtonConnection,             flushButton,    bannerEdit,     *flushButton,    click,                       deleteAllText);
  wire(saveAsMenuModeConnection,          optionsMenu,    saveDialog,     *bannerEdit,     command(saveAsItem),         setSaveAsMode);
  wire(saveAsMenuShowConnection,          optionsMenu,    saveDialog,     *bannerEdit,     command(saveAsItem),         showDialog);
  wire(copyButtonSelectAllConnection,     copyButton,     bannerEdit,     *copyButton,     click,                       selectAllText);
  wire(copyButtonCopyConnection,          copyButton,     bannerEdit,     *copyButton,     click,                       copyText);
  wire(addFileMenuConnection,             optionsMenu,    openDialog,     *bannerEdit,     command(addFileItem),        showDialog);
  wire(openDialogOkConnection,            openDialog,     bannerEdit,     *openDialog,     fileChosen,                  importChosenFile);
  // Must follow the wire call for this connection: importChosenFile reads the file name through
  // this dialog pointer.
  openDialogOkConnection->setDialog(openDialog);
  wire(cutAllSelectAllConnection,         optionsMenu,    bannerEdit,     *bannerEdit,     command(cutAllItem),         selectAllText);
  wire(cutAllCutConnection,               optionsMenu,    bannerEdit,     *bannerEdit,     command(cutAllItem),         cutText);
  // Cuts only what is already selected, unlike cutAllItem, which selects everything first.
  wire(cutSelectionConnection,            optionsMenu,    bannerEdit,     *bannerEdit,     command(cutSelectionItem),   cutText);
  wire(copyAllSelectAllConnection,        optionsMenu,    bannerEdit,     *bannerEdit,     command(copyAllItem),        selectAllText);
  wire(copyAllCopyConnection,             optionsMenu,    bannerEdit,     *bannerEdit,     command(copyAllItem),        copyText);
  wire(copySelectionConnection,           optionsMenu,    bannerEdit,     *bannerEdit,     command(copySelectionItem),  copyText);
  wire(flushMenuConnection,               optionsMenu,    bannerEdit,     *bannerEdit,     command(flushItem),          deleteAllText);
  wire(generateButtonConnection,          generateButton, this,           *generateButton, click,                       generate);
  wire(saveButtonModeConnection,          saveButton,     saveDialog,     *saveButton,     click,                       setSaveAsMode);
  wire(saveButtonShowConnection,          saveButton,     saveDialog,     *saveButton,     click,                       showDialog);
  wire(saveDialogOkExportConnection,      saveDialog,     this,           *saveDialog,     fileChosen,                  saveToChosenFile);
  // saveToChosenFile reads the file name through this pointer, just as importChosenFile does for
  // the open dialog.
  saveDialogOkExportConnection->setDialog(saveDialog);
  wire(exitMenuConnection,                optionsMenu,    this,           *bannerEdit,     command(exitItem),           closeFrame);
  wire(exitButtonConnection,              exitButton,     this,           *exitButton,     click,                       closeFrame);
  wire(visibleAnimationConnection,        this,           generateButton, *this,           visibilityChange,            restartAnimation);
  // Unlike the others, this connection gets no trigger here and observes two notifiers, infoArea
  // and flyText, so it is recorded once for each.
  longTextConnection->initialize(infoArea, flyText);
  for (INotifier* notifier : std::initializer_list<INotifier*>{infoArea, flyText}) {
    longTextConnection->handleNotificationsFor(*notifier);
    registrations.emplace_back(longTextConnection, notifier);
  }
  wire(visibleGlyphTableConnection,       this,           this,           *this,           visibilityChange,            fillGlyphTable);
  wire(saveDialogOkBannerSavedConnection, saveDialog,     this,           *saveDialog,     fileChosen,                  noteSaved);
  // The button prints to PRN; each device menu item names one port.
  wire(printButtonConnection,             printButton,    this,           *printButton,    click,                       printTo("PRN"));
  // Each device item is wired twice with the same command id: once for the options menu, which
  // bannerEdit announces, and once for the print menu, which printButton announces. Because the
  // notifiers differ, each menu reaches only its own connection.
  wire(lpt1OptionsMenuConnection,         optionsMenu,    this,           *bannerEdit,     command(lpt1Item),           printTo("LPT1"));
  wire(lpt1PrintMenuConnection,           printMenu,      this,           *printButton,    command(lpt1Item),           printTo("LPT1"));
  wire(lpt2OptionsMenuConnection,         optionsMenu,    this,           *bannerEdit,     command(lpt2Item),           printTo("LPT2"));
  wire(lpt2PrintMenuConnection,           printMenu,      this,           *printButton,    command(lpt2Item),           printTo("LPT2"));
  wire(lpt3OptionsMenuConnection,         optionsMenu,    this,           *bannerEdit,     command(lpt3Item),           printTo("LPT3"));
  wire(lpt3PrintMenuConnection,           printMenu,      this,           *printButton,    command(lpt3Item),           printTo("LPT3"));
  wire(com1OptionsMenuConnection,         optionsMenu,    this,           *bannerEdit,     command(com1Item),           printTo("COM1"));
  wire(com1PrintMenuConnection,           printMenu,      this,           *printButton,    command(com1Item),           printTo("COM1"));
  wire(com2OptionsMenuConnection,         optionsMenu,    this,           *bannerEdit,     command(com2Item),           printTo("COM2"));
  wire(com2PrintMenuConnection,           printMenu,      this,           *printButton,    command(com2Item),           printTo("COM2"));
  wire(com3OptionsMenuConnection,         optionsMenu,    this,           *bannerEdit,     command(com3Item),           printTo("COM3"));
  wire(com3PrintMenuConnection,           printMenu,      this,           *printButton,    command(com3Item),           printTo("COM3"));
  wire(com4OptionsMenuConnection,         optionsMenu,    this,           *bannerEdit,     command(com4Item),           printTo("COM4"));
  wire(com4PrintMenuConnection,           printMenu,      this,           *printButton,    command(com4Item),           printTo("COM4"));
  // clang-format on

  longTextConnection->apply();
  // Always reports success.
  return true;
}
