/*
 * Builds the main window. The constructor makes every subpart, then allocates every connection
 * object, and only then sets fonts, colours, canvas cells, menus and tool-bar buttons. The options
 * menu must follow the banner edit that owns it, and the print menu is made inside buildToolBar,
 * right after the Print button it belongs to. create appends each connection to connections in the
 * order of its calls. The destructor first undoes the registrations, then deletes the connections,
 * then the menus after detaching their handlers, and last the subparts in creation order.
 */
#include "QKOrvane.h"

#include "IAnimatedButton.h"
#include "IDynamicLinkLibrary.h"
#include "IEntryField.h"
#include "IGroupBox.h"
#include "IInfoArea.h"
#include "IMultiCellCanvas.h"
#include "IMultiLineEdit.h"
#include "IPopUpMenu.h"
#include "IResourceId.h"
#include "IToolBar.h"
#include "IToolBarButton.h"
#include "IVBFileDialog.h"
#include "IVBFlyText.h"
#include "IVBPopupMenuHandler.h"
#include "LongTextConnection.h"
#include "QKOrvaneMenuIds.h"

// readyId is initialized from this array, which lasts as long as the program because it is static
// at file scope.
static const char readyText[] = "QKOrvane::readyId";
const INotificationId QKOrvane::readyId = readyText;

namespace {
// Child ids are offsets from the frame's own id.
enum ChildOffset : unsigned long {
  // With a frame id of 1000, the phrase field gets 1017, the info area 1027 and the print menu
  // 1029.
  phraseFieldOffset = 17, bannerEditOffset = 18, separatorBoxOffset = 19, toolBarOffset = 20,
  generateButtonOffset = 21, copyButtonOffset = 22, flushButtonOffset = 23,
  saveButtonOffset = 24, printButtonOffset = 25, exitButtonOffset = 26, infoAreaOffset = 27,
  printMenuOffset = 29
};
// The client canvas takes this fixed id, not an offset from the frame's id.
const unsigned long frameClientId = 0x8008;
// The longest phrase the phrase field accepts, passed to setLimit.
const unsigned long phraseLimit = 254;
// The minimum size given to each tool-bar button.
const ISize buttonSize(60, 53);
// Shared by the phrase field and the banner edit.
const IColor fieldBackground(240, 240, 240);
// Each tool-bar button loads its bitmap from this library by resource id.
const char bitmapLibrary[] = "qkorv";

// A menu item; one without text is a separator.
struct MenuEntry {
  // A separator also takes an id, so ids run on through separators.
  unsigned long id;
  const char* text;
};

// The separators are numbered with the items.
const MenuEntry optionsItems[] = {
  {optionsTitleItem, "Options"}, {15002, nullptr}, {cutAllItem, "C~ut all"},
  {cutSelectionItem, "Cu~t selection"}, {copyAllItem, "~Copy all"},
  {copySelectionItem, "Cop~y selection"}, {flushItem, "~Flush"}, {15008, nullptr},
  {addFileItem, "~Add file..."}, {saveAsItem, "~Save as..."}, {printToItem, "~Print to"},
};
// Added after the device submenu, so the last separator and Exit come below Print to.
const MenuEntry optionsClosingItems[] = {{15012, nullptr}, {exitItem, "E~xit"}};
// Used by both the Print to submenu and the Print button's menu, so both menus list the same
// devices under the same ids.
const MenuEntry deviceItems[] = {
  {lpt1Item, "LPT1:"}, {lpt2Item, "LPT2:"}, {lpt3Item, "LPT3:"}, {15033, nullptr},
  {com1Item, "COM1:"}, {com2Item, "COM2:"}, {com3Item, "COM3:"}, {com4Item, "COM4:"},
};
// LPT1 bears the check mark in both menus; nothing moves it.
const unsigned long checkedDeviceItem = lpt1Item;

// buildOptionsMenu passes printToItem as submenuId for the device items and leaves it at 0 for the
// rest.
template <std::size_t n>
void addItems(IMenu& menu, const MenuEntry (&items)[n], unsigned long submenuId = 0) {
  for (const MenuEntry& item : items) {
    if (item.text != nullptr)
      menu.addText(item.id, item.text, submenuId);
    else
      menu.addSeparator(item.id, submenuId);
  }
}

// Works on a copy of the item, so setItem must write the check back to the menu.
void checkItem(IMenu& menu, unsigned long id) {
  IMenuItem item = menu.menuItem(id);
  item.setChecked(true);
  menu.setItem(item);
}

// Every font of the window is the plain face: the window switches every decoration off.
IFont plainFont(const char* face, unsigned long points) {
  IFont font(face, points, false, false);
  font.setBold(false).setItalic(false).setUnderscore(false).setStrikeout(false).setOutline(false);
  return font;
}
} // namespace

IRectangle QKOrvane::defaultFramingSpec() {
  // Left edge 47 right of the desktop's, top edge 88 below its top, whatever the desktop's
  // size; on a low desktop the frame reaches below the bottom edge.
  const ISize desktop = IWindow::desktopWindow()->size();
  // On a desktop 768 high, the origin's y is 768 - 457 = 311 and the frame's top is 311 + 369 =
  // 680, which is 88 below the desktop's top.
  return IRectangle(IPoint(47, desktop.height() - 457), ISize(629, 369));
}

IFrameWindow::Style QKOrvane::defaultStyle() {
  // Adds the dialog background to the frame's default style.
  return IFrameWindow::defaultStyle() | IFrameWindow::dialogBackground;
}

IString QKOrvane::defaultTitle() {
  return "Orvane";
}

QKOrvane::QKOrvane(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                   const IFrameWindow::Style& style, const char* title)
    : IFrameWindow(IResourceId(id), parent, owner, rect, style, title) {
  // A default rectangle shared by the canvas children; their places come from the addToCell calls
  // below.
  const IRectangle sizedByCanvas;
  saveDialog = new IVBFileDialog(this);
  openDialog = new IVBFileDialog(this);
  clientCanvas = new IMultiCellCanvas(frameClientId, this, this, sizedByCanvas);
  // The fields take the canvas as both parent and owner.
  phraseField = new IEntryField(id + phraseFieldOffset, clientCanvas, clientCanvas, sizedByCanvas,
                                IEntryField::defaultStyle() | IWindow::tabStop);
  // Word wrap is masked off and both scroll bars are added, so each banner row stays on one line
  // however wide it is.
  bannerEdit = new IMultiLineEdit(id + bannerEditOffset, clientCanvas, clientCanvas, sizedByCanvas,
                                  (IMultiLineEdit::defaultStyle() & ~IMultiLineEdit::wordWrap) |
                                      IMultiLineEdit::horizontalScroll |
                                      IMultiLineEdit::verticalScroll | IMultiLineEdit::ignoreTab |
                                      IWindow::tabStop);
  // The options menu is made with bannerEdit as its window, so this call must follow bannerEdit's
  // creation.
  buildOptionsMenu();
  separatorBox = new IGroupBox(id + separatorBoxOffset, clientCanvas, clientCanvas, sizedByCanvas);
  buildToolBar();
  infoArea = new IInfoArea(this, id + infoAreaOffset);
  flyText = new IVBFlyText(this);

  // Each create allocates one connection and appends it to connections, so this call order is the
  // index order.
  create(flushButtonConnection);
  create(saveAsMenuModeConnection);
  create(saveAsMenuShowConnection);
  create(copyButtonSelectAllConnection);
  create(copyButtonCopyConnection);
  create(addFileMenuConnection);
  create(openDialogOkConnection);
  create(cutAllSelectAllConnection);
  create(cutAllCutConnection);
  create(cutSelectionConnection);
  create(copyAllSelectAllConnection);
  create(copyAllCopyConnection);
  create(copySelectionConnection);
  create(flushMenuConnection);
  create(generateButtonConnection);
  create(saveButtonModeConnection);
  create(saveButtonShowConnection);
  create(saveDialogOkExportConnection);
  create(exitMenuConnection);
  create(exitButtonConnection);
  create(visibleAnimationConnection);
  create(longTextConnection);
  create(visibleGlyphTableConnection);
  create(saveDialogOkBannerSavedConnection);
  create(printButtonConnection);
  create(lpt1OptionsMenuConnection);
  create(lpt1PrintMenuConnection);
  create(lpt2OptionsMenuConnection);
  create(lpt2PrintMenuConnection);
  create(lpt3OptionsMenuConnection);
  create(lpt3PrintMenuConnection);
  create(com1OptionsMenuConnection);
  create(com1PrintMenuConnection);
  create(com2OptionsMenuConnection);
  create(com2PrintMenuConnection);
  create(com3OptionsMenuConnection);
  create(com3PrintMenuConnection);
  create(com4OptionsMenuConnection);
  create(com4PrintMenuConnection);

  saveDialog->setFileName("MyBanner.txt");
  saveDialog->setOKButtonText("Save banner");
  saveDialog->setTitle("Save banner to file...");
  openDialog->setOKButtonText("Open");
  openDialog->setTitle("Import a file into the banner...");

  setFocus();
  setFont(plainFont("Helv", 10));
  // Makes the canvas the frame's client, so the tool bar placed rightOfClient stands to its right.
  setClient(clientCanvas);
  setBorderWidth(3);
  enable(true);
  setBorderHeight(3);

  // All three sit in column 2: the phrase field in row 2, the group box in row 3 and the banner
  // edit in row 5, each spanning one cell.
  clientCanvas->addToCell(bannerEdit, 2, 5, 1, 1);
  clientCanvas->addToCell(separatorBox, 2, 3, 1, 1);
  clientCanvas->addToCell(phraseField, 2, 2, 1, 1);
  const ISize cell = clientCanvas->defaultCell();
  // The true flag lets column 2 and rows 2 and 5 grow with the window, while column 3 and row 6
  // keep the default cell size.
  clientCanvas->setColumnWidth(2, cell.width(), true);
  clientCanvas->setColumnWidth(3, cell.width(), false);
  clientCanvas->setRowHeight(2, cell.height(), true);
  clientCanvas->setRowHeight(5, cell.height(), true);
  clientCanvas->setRowHeight(6, cell.height(), false);

  phraseField->setLimit(phraseLimit);
  phraseField->setFont(plainFont("Helv", 12));
  phraseField->setBackgroundColor(fieldBackground);
  phraseField->setForegroundColor(IColor(IColor::darkCyan));

  // Banner rows line up only in a face whose characters share one width.
  bannerEdit->setFont(plainFont("System VIO", 5));
  bannerEdit->setBackgroundColor(fieldBackground);

  // The handler shows the options menu for events on the banner edit; the destructor detaches it
  // before deleting it.
  optionsMenuHandler = new IVBPopupMenuHandler(optionsMenu);
  optionsMenuHandler->handleEventsFor(bannerEdit);
  // Runs after the handler is attached, and reaches the items built by buildOptionsMenu.
  dressOptionsMenu();

  bannerEdit->setMinimumSize(ISize(505, 239));

  separatorBox->setText("");
  separatorBox->setBorderColor(IColor(IColor::darkBlue));
  separatorBox->setMinimumSize(ISize(460, 14));

  dressToolBar();
  flyText->setFont(plainFont("Helv", 8));
}

// The options menu takes the frame's own id. Order matters: the top items first, then the submenu
// under Print to, then the device items into it, then the closing separator and Exit.
void QKOrvane::buildOptionsMenu() {
  optionsMenu = new IPopUpMenu(bannerEdit, id(), IPopUpMenu::defaultStyle());
  addItems(*optionsMenu, optionsItems);
  optionsMenu->addSubmenu(printToItem);
  addItems(*optionsMenu, deviceItems, printToItem);
  addItems(*optionsMenu, optionsClosingItems);
}

// The title line is shown but cannot be chosen; "Print to" opens its submenu.
void QKOrvane::dressOptionsMenu() {
  IMenuItem title = optionsMenu->menuItem(optionsTitleItem);
  // Every flag is set explicitly; setStatic(true) below keeps the title from being chosen.
  title.setChecked(false).setDrawItem(false).setDisabled(false).setNoDismiss(false);
  title.setHighlighted(false).setStatic(true).setFramed(false);
  optionsMenu->setItem(title);

  IMenuItem printTo = optionsMenu->menuItem(printToItem);
  printTo.setStatic(false).setNoDismiss(false);
  optionsMenu->setItem(printTo);
  optionsMenu->removeConditionalCascade(printToItem);

  // Checks LPT1 in the submenu; dressToolBar does the same for the print menu.
  checkItem(*optionsMenu, checkedDeviceItem);
}

void QKOrvane::buildPrintMenu() {
  // The print menu's device items sit at its top level and carry the same ids as those in the
  // options submenu.
  printMenu = new IPopUpMenu(printButton, id() + printMenuOffset, IPopUpMenu::defaultStyle());
  addItems(*printMenu, deviceItems);
}

// The tool bar and its buttons are made with the other subparts, but set up only once the
// frame, the canvas and the fields are. The print menu belongs to the Print button.
void QKOrvane::buildToolBar() {
  const unsigned long frameId = id();
  const IRectangle sizedByToolBar;
  // sharedSize and group are masked off, so each of these buttons keeps its own size and carries
  // no group style. Only Generate adds group itself, and dressToolBar passes each button's isGroup
  // to addAsLast.
  const IToolBarButton::Style plainButton =
      (IToolBarButton::defaultStyle() & ~IToolBarButton::sharedSize & ~IWindow::group) |
      IWindow::tabStop;
  // Placed right of the client canvas.
  toolBar = new IToolBar(frameId + toolBarOffset, this, IToolBar::rightOfClient, false,
                         IToolBar::defaultStyle() | IToolBar::buttonBitmapAndTextVisible);
  generateButton = new IAnimatedButton(frameId + generateButtonOffset, toolBar, toolBar,
                                       sizedByToolBar,
                                       IAnimatedButton::defaultStyle() | IWindow::group |
                                           IWindow::tabStop);
  copyButton = new IToolBarButton(frameId + copyButtonOffset, toolBar, toolBar, sizedByToolBar,
                                  plainButton);
  flushButton = new IToolBarButton(frameId + flushButtonOffset, toolBar, toolBar, sizedByToolBar,
                                   plainButton);
  saveButton = new IToolBarButton(frameId + saveButtonOffset, toolBar, toolBar, sizedByToolBar,
                                  plainButton);
  printButton = new IToolBarButton(frameId + printButtonOffset, toolBar, toolBar, sizedByToolBar,
                                   plainButton);
  // Must follow printButton, which becomes the print menu's window.
  buildPrintMenu();
  exitButton = new IToolBarButton(frameId + exitButtonOffset, toolBar, toolBar, sizedByToolBar,
                                  plainButton);
}

void QKOrvane::dressToolBar() {
  // The cast gives the braced list a single element type, since a range-for over a braced list
  // needs all elements to match.
  for (IToolBarButton* button :
       {static_cast<IToolBarButton*>(generateButton), copyButton, flushButton, saveButton,
        printButton, exitButton})
    toolBar->addAsLast(button, button->isGroup());
  toolBar->setTitle("Orvane");
  toolBar->setFont(plainFont("Helv", 8));

  // Cyan is the transparent colour for the five plain buttons' bitmaps; Generate gets none.
  const IColor transparent(IColor::cyan);

  generateButton->setText("~Generate");
  generateButton->setForegroundColor(IColor(IColor::darkCyan));
  generateButton->setBackgroundColor(IColor(IColor::paleGray));
  generateButton->setMinimumSize(buttonSize);
  // Each button builds its own library object from bitmapLibrary to resolve its resource id (257
  // to 262).
  const IDynamicLinkLibrary generateBitmaps(bitmapLibrary);
  // Six animation bitmaps, starting at resource 262.
  generateButton->setBitmaps(IResourceId(262, generateBitmaps), 6);
  generateButton->setAnimationRate(1500);

  copyButton->setTransparentColor(transparent);
  const IDynamicLinkLibrary copyBitmap(bitmapLibrary);
  copyButton->setBitmap(IResourceId(257, copyBitmap));
  copyButton->setForegroundColor(IColor(IColor::darkRed));
  copyButton->setMinimumSize(buttonSize);
  copyButton->setText("Copy");

  const IDynamicLinkLibrary flushBitmap(bitmapLibrary);
  flushButton->setBitmap(IResourceId(258, flushBitmap));
  flushButton->setTransparentColor(transparent);
  flushButton->setForegroundColor(IColor(IColor::darkGreen));
  flushButton->setMinimumSize(buttonSize);
  flushButton->setText("Flush");

  saveButton->setTransparentColor(transparent);
  const IDynamicLinkLibrary saveBitmap(bitmapLibrary);
  saveButton->setBitmap(IResourceId(259, saveBitmap));
  saveButton->setText("Save as...");
  saveButton->setMinimumSize(buttonSize);
  saveButton->setForegroundColor(IColor(IColor::darkPink));

  printButton->setText("Print...");
  printButton->setForegroundColor(IColor(IColor::brown));
  // Attaches the print menu to the Print button; LPT1 is checked right after.
  printMenuHandler = new IVBPopupMenuHandler(printMenu);
  printMenuHandler->handleEventsFor(printButton);
  checkItem(*printMenu, checkedDeviceItem);
  printButton->setMinimumSize(buttonSize);
  const IDynamicLinkLibrary printBitmap(bitmapLibrary);
  printButton->setBitmap(IResourceId(260, printBitmap));
  printButton->setTransparentColor(transparent);

  exitButton->setTransparentColor(transparent);
  const IDynamicLinkLibrary exitBitmap(bitmapLibrary);
  exitButton->setBitmap(IResourceId(261, exitBitmap));
  exitButton->setText("Exit");
  exitButton->setMinimumSize(buttonSize);
  exitButton->setForegroundColor(IColor(IColor::darkBlue));
}

template <class Part>
void QKOrvane::create(Part*& member) {
  // Allocates a default-constructed part; pushing it into connections needs Part to convert to
  // IObserver*, as both PartConnection and LongTextConnection do.
  member = new Part;
  connections.push_back(member);
}

QKOrvane::~QKOrvane() {
  // Undoes every registration while all connections and notifiers still exist, before anything is
  // deleted.
  for (const auto& [connection, notifier] : registrations)
    connection->stopHandlingNotificationsFor(*notifier);
  for (IObserver* connection : connections)
    delete connection;
  delete optionsMenu;
  // Detaches the handler from the banner edit before the handler is deleted.
  if (optionsMenuHandler != nullptr)
    optionsMenuHandler->stopHandlingEventsFor(bannerEdit);
  delete optionsMenuHandler;
  delete printMenu;
  if (printMenuHandler != nullptr)
    printMenuHandler->stopHandlingEventsFor(printButton);
  delete printMenuHandler;
  // A parent goes before its children: the layer lets a child object outlive its widget.
  delete saveDialog;
  delete openDialog;
  delete clientCanvas;
  delete phraseField;
  delete bannerEdit;
  delete separatorBox;
  delete toolBar;
  delete generateButton;
  delete copyButton;
  delete flushButton;
  delete saveButton;
  delete printButton;
  delete exitButton;
  delete infoArea;
  delete flyText;
}
