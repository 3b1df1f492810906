/*
 * Runs each layer call that should fail and checks the thrown IException. Its id must be the
 * matching LayerMessage, and its text must be that message's text from the module set as the
 * resource library. Each case is a lambda run in a try, and a call that returns normally is
 * reported as a failure.
 */
#include <gtest/gtest.h>

#include <functional>

#include "IAnimatedButton.h"
#include "ICurrentApplication.h"
#include "IException.h"
#include "IFrameWindow.h"
#include "IMultiCellCanvas.h"
#include "IMultiLineEdit.h"
#include "IToolBar.h"
#include "LayerMessage.h"

namespace {
// Every error of the layer carries its message id and the text of the message module.
TEST(LayerErrorTest, ErrorsCarryTheirMessageFromTheModule) {
  // The module whose texts the cases expect; it is set before any call fails.
  ICurrentApplication::current().setResourceLibrary("qkva_r3u");
  IWindow* desktop = IWindow::desktopWindow();
  IMultiLineEdit field(1, desktop, desktop);
  IMultiCellCanvas canvas(2, desktop, desktop);
  IAnimatedButton button(3, desktop, desktop);
  // The frame is used only by the last case, which destroys its widget.
  IFrameWindow frame(IResourceId(4), desktop, nullptr, IRectangle(), IFrameWindow::defaultStyle(),
                     "");
  struct Case {
    const char* action;
    std::function<void()> fail;
    unsigned long id;
    std::string text;
  };
  // A limit of 2 against three inserted characters triggers the first case; the other cases each
  // break one rule, such as cell 0 or a span of 0.
  const Case cases[] = {
      {"insert past the limit", [&] { field.setLimit(2).insert("abc"); },
       LayerMessage::textLimitExceeded, "The text would exceed the field's text limit."},
      {"copy of nothing", [&] { field.copy(); }, LayerMessage::nothingSelected,
       "No text is selected."},
      {"import of a missing file", [&] { field.importFromFile("no-such-banner.txt"); },
       LayerMessage::fileNotOpened, "The file no-such-banner.txt cannot be opened."},
      {"cell 0", [&] { canvas.addToCell(&field, 0, 1); }, LayerMessage::cellNumberZero,
       "Canvas cells are counted from 1."},
      {"span 0", [&] { canvas.addToCell(&field, 1, 1, 0); }, LayerMessage::cellSpanZero,
       "A window spans at least one cell."},
      {"animation without bitmaps", [&] { button.startAnimation(0); },
       LayerMessage::animationBitmapMissing, "The animation has no bitmap 0."},
      {"tool bar without frame", [&] { IToolBar(5, nullptr); }, LayerMessage::toolBarWithoutFrame,
       "A tool bar needs a frame window."},
      {"close of a destroyed frame", [&] {
         // Deleting the widget first leaves the frame without a window, so close has nothing to
         // act on.
         delete frame.widget();
         frame.close();
       },
       LayerMessage::windowGone, "The window no longer exists."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    try {
      c.fail();
      // Reached only when the call returned without throwing.
      ADD_FAILURE() << "no exception";
    } catch (const IException& error) {
      EXPECT_EQ(error.errorId(), c.id);
      EXPECT_EQ(error.text(), c.text);
    }
  }
}
} // namespace
