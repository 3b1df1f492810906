/*
 * Tests IToolBar and IToolBarButton through the Qt widgets beneath them. The fixture builds a
 * frame that is shown, with a tool bar to the right of its client holding one button. Tests either
 * drive the widgets with QTest or read their Qt state. ClickCounter observes a button and counts
 * the clicks it announces, which the tests expect only while notification is enabled.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "IDynamicLinkLibrary.h"
#include "IFont.h"
#include "IFrameWindow.h"
#include "IObserver.h"
#include "IResourceId.h"
#include "IToolBar.h"
#include "IToolBarButton.h"
#include "WaitFor.h"
#include "WidgetPixels.h"

namespace {
// Counts the clicks that a button announces.
class ClickCounter : public IObserver {
public:
  // Registers on construction and unregisters on destruction, so the counter must not outlive the
  // button it holds by reference.
  explicit ClickCounter(IButton& button) : button(button) { handleNotificationsFor(button); }
  ~ClickCounter() override { stopHandlingNotificationsFor(button); }

  IObserver& dispatchNotificationEvent(const INotificationEvent& event) override {
    // Only click notifications whose data is 0 are counted.
    if (event.notificationId() == IButton::buttonClickId && event.eventData().asUnsignedLong() == 0)
      ++clicks;
    return *this;
  }

  int clicks = 0;

private:
  IButton& button;
};

// A shown frame with a tool bar of one button beside its client.
class ToolBarTest : public testing::Test {
protected:
  ToolBarTest() {
    toolBar.addAsLast(&button, button.isGroup());
    // Shown so that layout, activation and input work for the tests.
    frame.show();
  }

  // The casts assume that the wrappers' widgets are these Qt classes.
  QToolButton* toolButton() const { return static_cast<QToolButton*>(button.widget()); }
  QToolBar* qToolBar() const { return static_cast<QToolBar*>(toolBar.widget()); }

  // Members are built in declaration order, so the frame exists before the tool bar and the tool
  // bar before the button that names them as parents.
  IFrameWindow frame{IResourceId(15000), IWindow::desktopWindow(), nullptr,
                     IRectangle(IPoint(0, 0), ISize(400, 300)), IFrameWindow::defaultStyle(),
                     "Tools"};
  IToolBar toolBar{15020, &frame, IToolBar::rightOfClient, false,
                   IToolBar::defaultStyle() | IToolBar::buttonBitmapAndTextVisible};
  // Without sharedSize the button keeps its own icon size, which is checked as 24 x 20 further
  // down.
  IToolBarButton button{15022, &toolBar, &toolBar, IRectangle(),
                        (IToolBarButton::defaultStyle() & ~IToolBarButton::sharedSize) |
                            IWindow::tabStop};
  // The library that holds bitmap 10, used by the tests that set bitmaps.
  IDynamicLinkLibrary bitmaps{"uicontrolstest"};
};

TEST_F(ToolBarTest, EachPressAnnouncesAClickWhileNotificationIsOn) {
  ClickCounter counter(button);
  QTest::mouseClick(button.widget(), Qt::LeftButton);
  // No click is announced before notification is enabled.
  EXPECT_EQ(counter.clicks, 0);

  button.enableNotification();
  QTest::mouseClick(button.widget(), Qt::LeftButton);
  QTest::mouseClick(button.widget(), Qt::LeftButton);
  EXPECT_EQ(counter.clicks, 2);
  // After a click the button is neither down nor checked, so it behaves as a plain push button.
  EXPECT_FALSE(toolButton()->isDown());
  EXPECT_FALSE(toolButton()->isChecked());

  button.disableNotification();
  QTest::mouseClick(button.widget(), Qt::LeftButton);
  // Disabling notification stops announcements, so the count stays at 2.
  EXPECT_EQ(counter.clicks, 2);
}

TEST_F(ToolBarTest, TildeMarksTheMnemonic) {
  struct Case {
    const char* text;
    QString shown;
  };
  // A tilde becomes Qt's & mnemonic marker and a literal & is doubled so that Qt shows it, while
  // text() returns the text as it was given.
  const Case cases[] = {{"~Generate", "&Generate"}, {"Save & go", "Save && go"}, {"Exit", "Exit"}};
  for (const Case& c : cases) {
    button.setText(c.text);
    EXPECT_EQ(toolButton()->text(), c.shown);
    EXPECT_EQ(button.text(), c.text);
  }

  button.setText("~Generate").enableNotification();
  ClickCounter counter(button);
  // Alt+G reaches the mnemonic only once the frame is active.
  frame.widget()->activateWindow();
  ASSERT_TRUE(waitForActive(frame.widget()));
  QTest::keyClick(frame.widget(), Qt::Key_G, Qt::AltModifier);
  // Waited for, since the click may arrive only through the event loop.
  EXPECT_TRUE(waitFor([&] { return counter.clicks == 1; }));
}

TEST_F(ToolBarTest, ButtonsStandInOneColumnShowingBitmapAndText) {
  button.setBitmap(IResourceId(10, bitmaps)).setText("Copy");
  EXPECT_EQ(static_cast<QMainWindow*>(frame.widget())->toolBarArea(qToolBar()),
            Qt::RightToolBarArea);
  EXPECT_EQ(qToolBar()->orientation(), Qt::Vertical);
  EXPECT_EQ(toolButton()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  // The combined style does not also report the bitmap-only flag.
  EXPECT_FALSE(toolBar.style().contains(IToolBar::buttonBitmapVisible));
  EXPECT_EQ(toolButton()->iconSize(), QSize(24, 20));  // its own size, not a shared one
}

TEST_F(ToolBarTest, ButtonModeFollowsTheToolBarStyle) {
  struct Case {
    IWindow::Style style;
    Qt::ToolButtonStyle shown;
  };
  const Case cases[] = {
      {IToolBar::defaultStyle(), Qt::ToolButtonIconOnly},
      {IWindow::visible | IToolBar::buttonTextVisible, Qt::ToolButtonTextOnly},
      {IToolBar::defaultStyle() | IToolBar::buttonBitmapAndTextVisible,
       Qt::ToolButtonTextUnderIcon},
  };
  for (const Case& c : cases) {
    // Each case builds its own bar above the client, and it is destroyed at the end of its
    // iteration.
    IToolBar bar(1, &frame, IToolBar::aboveClient, false, c.style);
    IToolBarButton tool(2, &bar, &bar);
    bar.addAsLast(&tool);
    EXPECT_EQ(static_cast<QToolButton*>(tool.widget())->toolButtonStyle(), c.shown);
    EXPECT_EQ(static_cast<QToolBar*>(bar.widget())->orientation(), Qt::Horizontal);
  }
}

TEST_F(ToolBarTest, TransparentColourLetsTheFaceShowThrough) {
  const QColor cyan(0, 255, 255);
  const QColor red(255, 0, 0);
  button.setBitmap(IResourceId(10, bitmaps));
  EXPECT_TRUE(shows(button.widget(), cyan));
  button.setTransparentColor(IColor::cyan);
  // Once cyan is transparent, no cyan pixel of the bitmap shows, but its red ones do.
  EXPECT_FALSE(shows(button.widget(), cyan));
  EXPECT_TRUE(shows(button.widget(), red));

  // Set before the bitmap, the colour applies to it as well.
  IToolBarButton other(15023, &toolBar, &toolBar);
  toolBar.addAsLast(&other);
  // The transparent colour is set before the bitmap.
  other.setTransparentColor(IColor::cyan).setBitmap(IResourceId(10, bitmaps));
  EXPECT_FALSE(shows(other.widget(), cyan));
}

TEST_F(ToolBarTest, FontAndMinimumSizeReachTheButtons) {
  button.setMinimumSize(ISize(60, 53));
  toolBar.setFont(IFont("Helv", 8));
  toolBar.setTitle("Orvane");
  // Lets pending layout and font changes take effect before the widget is measured.
  QApplication::processEvents();
  EXPECT_EQ(button.widget()->font().pointSize(), 8);
  EXPECT_GE(button.widget()->width(), 60);
  EXPECT_GE(button.widget()->height(), 53);
  EXPECT_EQ(qToolBar()->windowTitle(), "Orvane");
}

} // namespace
