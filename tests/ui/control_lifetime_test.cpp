/*
 * Builds a frame with a canvas of fields and a tool bar holding an animating button. It deletes
 * the canvas and the tool bar before their children, then checks that each child still answers.
 * Reads give empty text, setters are accepted, and requests that need the widget throw
 * IInvalidRequest. The children are deleted last, each once.
 */
#include <gtest/gtest.h>

#include "IAnimatedButton.h"
#include "IDynamicLinkLibrary.h"
#include "IEntryField.h"
#include "IException.h"
#include "IFrameWindow.h"
#include "IGroupBox.h"
#include "IMultiCellCanvas.h"
#include "IMultiLineEdit.h"
#include "IResourceId.h"
#include "IToolBar.h"

namespace {
// The main window deletes a parent before its children: each child must outlive its widget.
TEST(ControlLifetimeTest, ControlsOutliveTheirParentsWindow) {
  IFrameWindow frame(IResourceId(15000), IWindow::desktopWindow(), nullptr,
                     IRectangle(IPoint(0, 0), ISize(400, 300)), IFrameWindow::defaultStyle(), "");
  auto* canvas = new IMultiCellCanvas(0x8008, &frame, &frame);
  auto* phrase = new IEntryField(15017, canvas, canvas);
  auto* result = new IMultiLineEdit(15018, canvas, canvas);
  auto* divider = new IGroupBox(15019, canvas, canvas);
  canvas->addToCell(result, 2, 5).addToCell(divider, 2, 3).addToCell(phrase, 2, 2);
  auto* toolBar = new IToolBar(15020, &frame, IToolBar::rightOfClient);
  auto* generate = new IAnimatedButton(15021, toolBar, toolBar);
  toolBar->addAsLast(generate, true);
  // Six bitmaps come from the test resource library, and the animation starts at bitmap 1, so the
  // button is animating when its parent goes.
  generate->setBitmaps(IResourceId(1, IDynamicLinkLibrary("uicontrolstest")), 6);
  generate->startAnimation(1);

  // From here on, the children's widgets are gone while the child objects stay live.
  delete canvas;
  delete toolBar;

  // A chain of setters on a field without a widget is accepted, and the text still reads back
  // empty.
  EXPECT_EQ(phrase->setLimit(254).setText("abc").text(), "");
  EXPECT_THROW(result->insert("abc"), IInvalidRequest);
  // removeAll and selectRange are accepted without a widget, while insert and copy throw.
  EXPECT_EQ(result->removeAll().selectRange(IRange(0, IMultiLineEdit::end)).text(), "");
  EXPECT_THROW(result->copy(), IInvalidRequest);
  divider->setText("").setBorderColor(IColor::darkBlue);
  // The animation started above no longer runs once the tool bar is gone.
  EXPECT_FALSE(generate->isAnimating());
  EXPECT_THROW(generate->startAnimation(0), IInvalidRequest);
  generate->setText("~Generate").setMinimumSize(ISize(60, 53));
  delete phrase;
  delete result;
  delete divider;
  delete generate;
}
} // namespace
