/*
 * Tests the frame window in several ways. It checks that the frame is created hidden at a position
 * measured from the desktop's bottom, and the visible and dialog-background styles. It checks
 * which visible, hidden and delete announcements come from show, hide, close and modal runs, and
 * that the info area sits on the frame's status bar. A Recorder notes each announcement with the
 * frame's visibility at that moment, and three constant entries name the expected ones.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "IException.h"
#include "IFrameWindow.h"
#include "IInfoArea.h"
#include "IObserver.h"
#include "WaitFor.h"

namespace {
// Records the frame's announcements with the frame's visibility at each.
class Recorder : public IObserver {
public:
  struct Entry {
    INotificationId id;
    bool visible;
    // EXPECT_EQ on vectors of entries needs this comparison.
    bool operator==(const Entry& other) const {
      return id == other.id && visible == other.visible;
    }
  };

  explicit Recorder(IWindow& window) : window(window) { handleNotificationsFor(window); }
  ~Recorder() override { stopHandlingNotificationsFor(window); }

  IObserver& dispatchNotificationEvent(const INotificationEvent& event) override {
    // Visibility is read during the announcement, so the entry tells whether the frame was already
    // shown or hidden when it announced.
    entries.push_back({event.notificationId(), window.isVisible()});
    return *this;
  }

  std::vector<Entry> entries;

private:
  IWindow& window;
};

const Recorder::Entry shown{IWindow::visibleId, true};
const Recorder::Entry hidden{IWindow::visibleId, false};
const Recorder::Entry deleted{IWindow::deleteId, false};

class FrameWindowTest : public testing::Test {
protected:
  // Positions are measured from the desktop's bottom. With y = height - 457 and a height of 369,
  // the top edge is 457 - 369 = 88 pixels from the top.
  const long desktopHeight = IWindow::desktopWindow()->size().height();
  IFrameWindow frame{IResourceId(15000), IWindow::desktopWindow(), nullptr,
                     IRectangle({47, desktopHeight - 457}, {629, 369}), IFrameWindow::defaultStyle(),
                     "Orvane \x84"};
  // The recorder is declared after the frame and observes what enableNotification returns.
  Recorder recorder{frame.enableNotification()};
};
} // namespace

TEST_F(FrameWindowTest, IsCreatedHiddenAtItsDesktopPosition) {
  EXPECT_FALSE(frame.isVisible());
  EXPECT_TRUE(recorder.entries.empty());
  // The top is 88 by the arithmetic on desktopHeight, whatever the desktop's height.
  EXPECT_EQ(frame.widget()->geometry(), QRect(47, 88, 629, 369));
  // The title's byte 0x84 is shown as ä, so the title is read as code page 437.
  EXPECT_EQ(frame.widget()->windowTitle(), QString::fromUtf8("Orvane ä"));
}

TEST(FrameWindow, VisibleStyleAndDialogBackground) {
  IFrameWindow frame(IResourceId(1), IWindow::desktopWindow(), nullptr, IRectangle({0, 0}, {9, 9}),
                     IFrameWindow::defaultStyle() | IWindow::visible |
                         IFrameWindow::dialogBackground,
                     "");
  EXPECT_TRUE(frame.isVisible());
  // The dialog background takes the style's standard Window colour in both the active and disabled
  // groups, and the widget fills it.
  const QColor dialog = QApplication::style()->standardPalette().color(QPalette::Window);
  EXPECT_EQ(frame.widget()->palette().color(QPalette::Window), dialog);
  EXPECT_EQ(frame.widget()->palette().color(QPalette::Disabled, QPalette::Window), dialog);
  EXPECT_TRUE(frame.widget()->autoFillBackground());
}

TEST_F(FrameWindowTest, ShowAndHideAnnounceVisibleOnceEach) {
  // Each time until the window system has answered, which must announce nothing more.
  frame.show();
  // Waiting until the window system has exposed the window lets any late answer arrive before the
  // next step.
  ASSERT_TRUE(waitForExposed(frame.widget()));
  frame.hide();
  // The vector then proves that the answers added no further visible entries.
  ASSERT_TRUE(waitFor([&] { return !frame.widget()->windowHandle()->isExposed(); }));
  EXPECT_EQ(recorder.entries, (std::vector<Recorder::Entry>{shown, hidden}));
}

TEST_F(FrameWindowTest, CloseIsCarriedOutByTheEventLoop) {
  frame.show();
  recorder.entries.clear();
  frame.close();
  // close() only asks for the close: the frame is still visible when the call returns.
  EXPECT_TRUE(frame.isVisible()) << "closed inside close()";
  // The event loop carries the close out, first hiding the frame and then deleting it.
  ASSERT_TRUE(waitFor([&] { return !frame.isValid(); }));
  EXPECT_EQ(recorder.entries, (std::vector<Recorder::Entry>{hidden, deleted}));
  EXPECT_EQ(frame.widget(), nullptr);
  // Once the widget is gone, both close and showModally throw.
  EXPECT_THROW(frame.close(), IException);
  EXPECT_THROW(frame.showModally(), IException);
}

TEST_F(FrameWindowTest, ShowModallyReturnsOnceTheFrameIsClosed) {
  // The wrapper's close and a direct close of the widget, as a close button does it, must both end
  // the modal run.
  const std::vector<std::pair<const char*, std::function<void(IFrameWindow&)>>> closers = {
      {"frame close", [](IFrameWindow& f) { f.close(); }},
      {"close button", [](IFrameWindow& f) { f.widget()->close(); }},
  };
  for (const auto& [name, closeIt] : closers) {
    SCOPED_TRACE(name);
    IFrameWindow modal(IResourceId(1), IWindow::desktopWindow(), nullptr,
                       IRectangle({0, 0}, {99, 99}), IFrameWindow::defaultStyle(), "");
    Recorder modalRecorder(modal.enableNotification());
    bool openAfterRequest = false;
    // A zero-delay timer fires only once showModally's loop is running.
    QTimer::singleShot(0, [&] {
      closeIt(modal);
      openAfterRequest = modal.isVisible();
    });
    QTimer watchdog;  // ends a modal run that would not end by itself
    // If the run never ends, the watchdog deletes the widget after `patience` to break it.
    QObject::connect(&watchdog, &QTimer::timeout, [&] { delete modal.widget(); });
    watchdog.start(patience);
    modal.showModally();
    // An active watchdog means it never fired, so the run ended by the close itself.
    EXPECT_TRUE(watchdog.isActive()) << "the modal run did not end";
    EXPECT_TRUE(openAfterRequest);
    EXPECT_FALSE(modal.isValid());
    // The same three entries follow for each closer: shown, hidden, deleted.
    EXPECT_EQ(modalRecorder.entries, (std::vector<Recorder::Entry>{shown, hidden, deleted}));
  }
}

TEST_F(FrameWindowTest, InfoAreaIsAOneLineTextOnTheFrame) {
  IInfoArea info(&frame, 15027);
  // An empty info area reads back as a single space.
  EXPECT_EQ(info.text(), " ");
  EXPECT_TRUE(frame.mainWindow()->statusBar()->isAncestorOf(info.widget()));
  // Bytes 0x81 and 0xE1 are ü and ß in code page 437, as the label text below shows.
  info.setText("Gr\x81\xE1" "e");
  EXPECT_EQ(static_cast<QLabel*>(info.widget())->text(), QString::fromUtf8("Grüße"));
  EXPECT_EQ(info.text(), "Gr\x81\xE1" "e");
  info.setText("");
  // Setting an empty text gives the same single space as a new info area.
  EXPECT_EQ(info.text(), " ");
}
