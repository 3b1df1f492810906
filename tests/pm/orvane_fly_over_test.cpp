/*
 * Tests the fly-over help of the main window. The fixture first activates pointer-rest tracking on
 * the window's widget, then each test reads the info area through QKOrvaneAccess. One test checks
 * the starting state; the other rests the pointer on several controls in turn and compares the
 * long text and fly-over text each one shows.
 */
#include <gtest/gtest.h>

#include <QToolBar>

#include "ICurrentApplication.h"
#include "IDynamicLinkLibrary.h"
#include "OrvaneWindowFixture.h"
#include "PointerRest.h"
#include "QKOrvaneAccess.h"

namespace {
// The main window as the active window, where the fly-over help follows the pointer.
class OrvaneFlyOverTest : public OrvaneWindowFixture {
protected:
  void SetUp() override {
    OrvaneWindowFixture::SetUp();
    // If tracking cannot be activated, every test stops here before any case runs.
    ASSERT_TRUE(PointerRest::activate(window->widget()));
  }

  IInfoArea& infoArea() const { return QKOrvaneAccess::infoArea(*window); }
};

TEST_F(OrvaneFlyOverTest, TheInfoAreaTakesTheLongTextsFromTheStart) {
  EXPECT_EQ(QKOrvaneAccess::flyText(*window).longTextControl(), &infoArea());
  EXPECT_EQ(infoArea().text(), " ");
}

TEST_F(OrvaneFlyOverTest, ThePointerRestingOnAWindowShowsItsTexts) {
  auto* toolBar = window->widget()->findChild<QToolBar*>("15020");
  ASSERT_NE(toolBar, nullptr);
  // The point is 3 pixels above the tool bar's bottom edge, at its middle, so the pointer rests on
  // the bar itself and not on a button.
  const QPoint belowTheButtons(toolBar->width() / 2, toolBar->height() - 3);
  ASSERT_EQ(toolBar->childAt(belowTheButtons), nullptr) << "the tool bar has no free area";
  const IString aboutOrvane =
      ICurrentApplication::current().userResourceLibrary().loadString(42776);
  // Guards the free-canvas case, whose expected long text is this loaded string.
  EXPECT_NE(aboutOrvane.find("UNIX-style banners"), std::string::npos) << aboutOrvane;

  struct Case {
    const char* over;
    QWidget* widget;
    QPoint at;
    IString longText;
    QString flyOver;
  };
  // Each case's long text differs from the one before, so that its arrival can be waited for.
  const Case cases[] = {
      {"phrase field", driver->phraseField(), {5, 5}, "Enter the phrase here", ""},
      {"result field", driver->resultArea(), {20, 20}, "Resultant banner", ""},
      {"tool bar", toolBar, belowTheButtons, "Banner options", "Options"},
      {"exit button", driver->button("15026"), {5, 5}, "Exits Orvane", ""},
      {"free canvas", window->widget()->findChild<QWidget*>("32776"), {3, 3}, aboutOrvane, ""},
      {"print button", driver->button("15025"), {5, 5}, "Prints the banner to the printer", ""},
      {"info area", infoArea().widget(), {5, 5}, " ", ""},
      {"divider", window->widget()->findChild<QWidget*>("15019"), {5, 5}, "Having a nice day?",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.over);
    ASSERT_NE(c.widget, nullptr);
    // Waits until the info area shows this case's long text. On failure, it prints the text that
    // was there instead.
    ASSERT_TRUE(PointerRest::over(c.widget, c.at, infoArea(), c.longText)) << infoArea().text();
    EXPECT_EQ(PointerRest::flyText(), c.flyOver);
  }
}
} // namespace
