#include <gtest/gtest.h>

#include <QCursor>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include "IEntryField.h"
#include "IFont.h"
#include "IFrameWindow.h"
#include "IGroupBox.h"
#include "IInfoArea.h"
#include "IMultiCellCanvas.h"
#include "IMultiLineEdit.h"
#include "IObserver.h"
#include "IResourceId.h"
#include "IVBFlyText.h"
#include "PointerRest.h"
#include "WaitFor.h"

namespace {
// Counts every announcement of a notifier.
class Announcements : public IObserver {
public:
  explicit Announcements(INotifier& notifier) : notifier(notifier) {
    notifier.addObserver(*this);
  }
  ~Announcements() override { notifier.removeObserver(*this); }
  IObserver& dispatchNotificationEvent(const INotificationEvent&) override {
    ++count;
    return *this;
  }
  int count = 0;

private:
  INotifier& notifier;
};

// An active frame laid out as the main window is: a phrase field, a divider and a result field
// on a client canvas, an info area, and the fly-over part. The string table of the tests gives
// the result field both texts, the phrase field and the canvas a long text, the divider, the
// info area and the frame none.
class FlyTextTest : public testing::Test {
protected:
  FlyTextTest() {
    frame.setClient(&canvas);
    canvas.addToCell(&phrase, 2, 2).addToCell(&divider, 2, 3).addToCell(&result, 2, 5);
    canvas.setColumnWidth(2, 10, true).setRowHeight(2, 10, true).setRowHeight(5, 10, true);
    flyText.setFont(IFont("Helv", 8));
    frame.show();
    EXPECT_TRUE(PointerRest::activate(frame.widget()));
  }

  QWidget* resultViewport() const {
    return static_cast<QPlainTextEdit*>(result.widget())->viewport();
  }

  IFrameWindow frame{IResourceId(15000), IWindow::desktopWindow(), nullptr,
                     IRectangle(IPoint(0, 0), ISize(400, 300)), IFrameWindow::defaultStyle(),
                     "Fly"};
  IMultiCellCanvas canvas{32776, &frame, &frame};
  IEntryField phrase{15017, &canvas, &canvas};
  IGroupBox divider{15019, &canvas, &canvas};
  IMultiLineEdit result{15018, &canvas, &canvas};
  IInfoArea infoArea{&frame, 15027};
  IVBFlyText flyText{&frame};
};

TEST_F(FlyTextTest, ThePointerRestingOnAWindowShowsItsTexts) {
  flyText.setLongTextControl(&infoArea);
  struct Case {
    const char* over;
    QWidget* widget;
    QPoint at;
    const char* longText;
    QString flyOver;
  };
  // Each case's long text differs from the one before, so that its arrival can be waited for.
  const Case cases[] = {
      // The field's text area has no id of its own: it counts as the field.
      {"result field", resultViewport(), {20, 20}, "The banner", "Résultat"},
      {"divider", divider.widget(), {5, 5}, " ", ""},
      {"phrase field", phrase.widget(), {5, 5}, "Type the phrase", ""},
      {"info area", infoArea.widget(), {5, 5}, " ", ""},
      {"free canvas", canvas.widget(), {3, 3}, "The canvas", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.over);
    ASSERT_TRUE(PointerRest::over(c.widget, c.at, infoArea, c.longText)) << infoArea.text();
    EXPECT_EQ(PointerRest::flyText(), c.flyOver);
    if (PointerRest::flyWindow() != nullptr) {
      EXPECT_EQ(PointerRest::flyWindow()->font().pointSize(), 8);
    }
  }
}

TEST_F(FlyTextTest, TheFlyOverWindowStaysOnTheScreen) {
  flyText.setLongTextControl(&infoArea);
  // The frame in the screen's lower-right corner, the result field near both edges.
  const QRect screen = frame.widget()->screen()->geometry();
  frame.widget()->move(screen.x() + screen.width() - frame.widget()->width(),
                       screen.y() + screen.height() - frame.widget()->height());
  const QRect area = resultViewport()->rect();
  struct Case {
    const char* near;
    QPoint at;
  };
  const Case cases[] = {
      {"right edge", {area.right() - 3, 20}},
      {"bottom edge", {20, area.bottom() - 3}},
      {"lower-right corner", {area.right() - 3, area.bottom() - 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.near);
    // Away first, so that the help has to follow the pointer back.
    ASSERT_TRUE(PointerRest::over(divider.widget(), {5, 5}, infoArea, " "));
    ASSERT_TRUE(PointerRest::over(resultViewport(), c.at, infoArea, "The banner"));
    const QLabel* window = PointerRest::flyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(screen.contains(window->frameGeometry()));
    EXPECT_FALSE(window->frameGeometry().contains(QCursor::pos()));  // the pointer stays clear
  }
}

TEST_F(FlyTextTest, LongTextsWaitForTheLongTextControl) {
  EXPECT_EQ(flyText.longTextControl(), nullptr);
  QTest::mouseMove(resultViewport(), {20, 20});
  ASSERT_TRUE(waitFor([] { return PointerRest::flyText() == "Résultat"; }));
  EXPECT_EQ(infoArea.text(), " ");

  flyText.enableNotification();
  const Announcements announcements(flyText);
  flyText.setLongTextControl(&infoArea);
  EXPECT_EQ(flyText.longTextControl(), &infoArea);
  EXPECT_EQ(announcements.count, 0);
  EXPECT_EQ(infoArea.text(), " ");

  EXPECT_TRUE(PointerRest::over(phrase.widget(), {5, 5}, infoArea, "Type the phrase"));
}

TEST_F(FlyTextTest, NoHelpWhileTheFrameIsNotActive) {
  flyText.setLongTextControl(&infoArea);
  QWidget other;
  other.show();
  ASSERT_TRUE(PointerRest::activate(&other));

  QTest::mouseMove(resultViewport(), {20, 20});
  QTest::qWait(1000);  // longer than any rest
  EXPECT_EQ(infoArea.text(), " ");
  EXPECT_EQ(PointerRest::flyWindow(), nullptr);
}
} // namespace
