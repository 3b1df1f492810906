#include "QKOrvane.h"

#include "IAnimatedButton.h"
#include "IDynamicLinkLibrary.h"
#include "IEntryField.h"
#include "IGroupBox.h"
#include "IInfoArea.h"
#include "IMultiCellCanvas.h"
#include "IMultiLineEdit.h"
#include "IResourceId.h"
#include "IToolBar.h"
#include "IToolBarButton.h"

static const char readyText[] = "QKOrvane::readyId";
const INotificationId QKOrvane::readyId = readyText;

namespace {
// Child ids are offsets from the frame's own id.
enum ChildOffset : unsigned long {
  phraseFieldOffset = 17, bannerEditOffset = 18, separatorBoxOffset = 19, toolBarOffset = 20,
  generateButtonOffset = 21, copyButtonOffset = 22, flushButtonOffset = 23,
  saveButtonOffset = 24, printButtonOffset = 25, exitButtonOffset = 26, infoAreaOffset = 27
};
const unsigned long frameClientId = 0x8008;
const unsigned long phraseLimit = 254;
const ISize buttonSize(60, 53);
const IColor fieldBackground(240, 240, 240);
const char bitmapLibrary[] = "qkorv";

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
  return IRectangle(IPoint(47, desktop.height() - 457), ISize(629, 369));
}

IFrameWindow::Style QKOrvane::defaultStyle() {
  return IFrameWindow::defaultStyle() | IFrameWindow::dialogBackground;
}

IString QKOrvane::defaultTitle() {
  return "Orvane";
}

QKOrvane::QKOrvane(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                   const IFrameWindow::Style& style, const char* title)
    : IFrameWindow(IResourceId(id), parent, owner, rect, style, title) {
  const IRectangle sizedByCanvas;
  clientCanvas = new IMultiCellCanvas(frameClientId, this, this, sizedByCanvas);
  phraseField = new IEntryField(id + phraseFieldOffset, clientCanvas, clientCanvas, sizedByCanvas,
                                IEntryField::defaultStyle() | IWindow::tabStop);
  bannerEdit = new IMultiLineEdit(id + bannerEditOffset, clientCanvas, clientCanvas, sizedByCanvas,
                                  (IMultiLineEdit::defaultStyle() & ~IMultiLineEdit::wordWrap) |
                                      IMultiLineEdit::horizontalScroll |
                                      IMultiLineEdit::verticalScroll | IMultiLineEdit::ignoreTab |
                                      IWindow::tabStop);
  separatorBox = new IGroupBox(id + separatorBoxOffset, clientCanvas, clientCanvas, sizedByCanvas);
  buildToolBar();
  infoArea = new IInfoArea(this, id + infoAreaOffset);

  create(generateButtonConnection);
  create(exitMenuConnection);
  create(exitButtonConnection);
  create(visibleAnimationConnection);
  create(visibleGlyphTableConnection);

  setFocus();
  setFont(plainFont("Helv", 10));
  setClient(clientCanvas);
  setBorderWidth(3);
  enable(true);
  setBorderHeight(3);

  clientCanvas->addToCell(bannerEdit, 2, 5, 1, 1);
  clientCanvas->addToCell(separatorBox, 2, 3, 1, 1);
  clientCanvas->addToCell(phraseField, 2, 2, 1, 1);
  const ISize cell = clientCanvas->defaultCell();
  clientCanvas->setColumnWidth(2, cell.width(), true);
  clientCanvas->setColumnWidth(3, cell.width(), false);
  clientCanvas->setRowHeight(2, cell.height(), true);
  clientCanvas->setRowHeight(5, cell.height(), true);
  clientCanvas->setRowHeight(6, cell.height(), false);

  phraseField->setLimit(phraseLimit);
  phraseField->setFont(plainFont("Helv", 12));
  phraseField->setBackgroundColor(fieldBackground);
  phraseField->setForegroundColor(IColor(IColor::darkCyan));

  bannerEdit->setFont(plainFont("System VIO", 5));
  bannerEdit->setBackgroundColor(fieldBackground);
  bannerEdit->setMinimumSize(ISize(505, 239));

  separatorBox->setText("");
  separatorBox->setBorderColor(IColor(IColor::darkBlue));
  separatorBox->setMinimumSize(ISize(460, 14));

  dressToolBar();
}

// The tool bar and its buttons are made with the other subparts, but set up only once the
// frame, the canvas and the fields are.
void QKOrvane::buildToolBar() {
  const unsigned long frameId = id();
  const IRectangle sizedByToolBar;
  const IToolBarButton::Style plainButton =
      (IToolBarButton::defaultStyle() & ~IToolBarButton::sharedSize & ~IWindow::group) |
      IWindow::tabStop;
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
  exitButton = new IToolBarButton(frameId + exitButtonOffset, toolBar, toolBar, sizedByToolBar,
                                  plainButton);
}

void QKOrvane::dressToolBar() {
  for (IToolBarButton* button :
       {static_cast<IToolBarButton*>(generateButton), copyButton, flushButton, saveButton,
        printButton, exitButton})
    toolBar->addAsLast(button, button->isGroup());
  toolBar->setTitle("Orvane");
  toolBar->setFont(plainFont("Helv", 8));

  const IColor transparent(IColor::cyan);

  generateButton->setText("~Generate");
  generateButton->setForegroundColor(IColor(IColor::darkCyan));
  generateButton->setBackgroundColor(IColor(IColor::paleGray));
  generateButton->setMinimumSize(buttonSize);
  const IDynamicLinkLibrary generateBitmaps(bitmapLibrary);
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

template <class Connection>
void QKOrvane::create(Connection*& member) {
  member = new Connection;
  connections.push_back(member);
}

QKOrvane::~QKOrvane() {
  for (const auto& [connection, notifier] : registrations)
    connection->stopHandlingNotificationsFor(*notifier);
  for (IObserver* connection : connections)
    delete connection;
  // A parent goes before its children: the layer lets a child object outlive its widget.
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
}
