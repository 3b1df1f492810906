/*
 * Builds a tool bar inside its frame's main window and places it in one of four toolbar areas by
 * location, or leaves it hidden. The button mode is fixed from the style at construction, and each
 * button that is added takes on that mode.
 */
#include "IToolBar.h"

#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

#include "CodePageText.h"
#include "IFrameWindow.h"
#include "IToolBarButton.h"
#include "LayerMessage.h"

// Bitmap-and-text clears both single modes, so the style holds only one button mode.
static IWindowStyle withOneButtonMode(const IWindowStyle& style) {
  if (!style.contains(IToolBar::buttonBitmapAndTextVisible))
    return style;
  return style & ~(IToolBar::buttonBitmapVisible | IToolBar::buttonTextVisible);
}

static QMainWindow* mainWindowOf(IFrameWindow* frame) {
  QMainWindow* window = frame == nullptr ? nullptr : frame->mainWindow();
  if (window == nullptr)
    throw layerError<IInvalidParameter>(LayerMessage::toolBarWithoutFrame);
  return window;
}

// This array is indexed by Location, so its order must follow the enum's first four values,
// aboveClient through rightOfClient.
static const Qt::ToolBarArea areas[] = {Qt::TopToolBarArea, Qt::BottomToolBarArea,
                                        Qt::LeftToolBarArea, Qt::RightToolBarArea};

IToolBar::IToolBar(unsigned long id, IFrameWindow* frame, Location location, bool,
                   const Style& style)
    : IControl(withOneButtonMode(style)) {
  QMainWindow* window = mainWindowOf(frame);
  auto* bar = new QToolBar(window);
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setToolButtonStyle(buttonStyle());
  // Floating and hidden come after rightOfClient, so they get no area and the bar is hidden once
  // attached.
  const bool placed = location <= rightOfClient;
  if (placed)
    window->addToolBar(areas[location], bar);
  attachControl(bar, id);
  if (!placed)
    bar->hide();
}

QToolBar* IToolBar::toolBar() const {
  return static_cast<QToolBar*>(widget());
}

// Bitmap-and-text is checked first, then text alone, and icon only is the fallback. For example,
// the default style, which holds buttonBitmapVisible, gives icon only.
Qt::ToolButtonStyle IToolBar::buttonStyle() const {
  if (style().contains(buttonBitmapAndTextVisible))
    return Qt::ToolButtonTextUnderIcon;
  return style().contains(buttonTextVisible) ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly;
}

IToolBar& IToolBar::addAsLast(IToolBarButton* button, bool startNewGroup) {
  auto* tool = button == nullptr ? nullptr : qobject_cast<QToolButton*>(button->widget());
  // A null button, a button whose widget is not a tool button, or a bar whose widget is gone
  // leaves the bar unchanged.
  if (toolBar() == nullptr || tool == nullptr)
    return *this;
  // No separator is added before the bar's first item, even when that item starts a group.
  if (startNewGroup && !toolBar()->actions().isEmpty())
    toolBar()->addSeparator();
  // Every added button takes the bar's mode, whatever it showed before.
  tool->setToolButtonStyle(buttonStyle());
  toolBar()->addWidget(tool);
  return *this;
}

IToolBar& IToolBar::setTitle(const char* title) {
  if (toolBar() != nullptr)
    toolBar()->setWindowTitle(toQString(title));
  return *this;
}
