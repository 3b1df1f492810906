/*
 * Checks an animated button that steps through six single-colour bitmaps from a test module,
 * starting at bitmap id 1 with a rate of 10. shownColour reads the icon the tool button shows now,
 * so each index can be matched to frameColours. The cases cover stepping in order with wraparound,
 * restarting, a start index past the end, and deleting the button's widget.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include "IAnimatedButton.h"
#include "IDynamicLinkLibrary.h"
#include "IException.h"
#include "IResourceId.h"
#include "WaitFor.h"

namespace {
// Bitmaps 1 to 6 of the test module, each of one colour.
const QColor frameColours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta, Qt::black};

class AnimatedButtonTest : public testing::Test {
protected:
  AnimatedButtonTest() {
    button.setBitmaps(IResourceId(1, bitmaps), 6).setAnimationRate(10);
  }

  QColor shownColour() const {
    // One pixel is enough because each bitmap is a single colour.
    const auto* tool = static_cast<QToolButton*>(button.widget());
    return tool->icon().pixmap(tool->iconSize()).toImage().pixelColor(0, 0);
  }

  IDynamicLinkLibrary bitmaps{"uicontrolstest"};
  IAnimatedButton button{15021, IWindow::desktopWindow(), IWindow::desktopWindow()};
};

TEST_F(AnimatedButtonTest, StepsThroughTheBitmapsInIdOrderAndWrapsAround) {
  EXPECT_FALSE(button.isAnimating());
  button.startAnimation(4);
  EXPECT_TRUE(button.isAnimating());
  EXPECT_EQ(shownColour(), frameColours[4]);
  // Index 5 is the last, so the next step must wrap to 0.
  ASSERT_TRUE(waitFor([&] { return button.currentBitmapIndex() == 5; }));
  EXPECT_EQ(shownColour(), frameColours[5]);
  ASSERT_TRUE(waitFor([&] { return button.currentBitmapIndex() == 0; }));
  EXPECT_EQ(shownColour(), frameColours[0]);
}

TEST_F(AnimatedButtonTest, StartAgainRestartsAtTheGivenBitmap) {
  // A rate of 60000 keeps the animation from stepping before the index and colour are read.
  button.setAnimationRate(60000).startAnimation(3);
  button.startAnimation(1);
  EXPECT_EQ(button.currentBitmapIndex(), 1u);
  EXPECT_EQ(shownColour(), frameColours[1]);
  EXPECT_TRUE(button.isAnimating());
  button.stopAnimation();
  EXPECT_FALSE(button.isAnimating());
  EXPECT_EQ(button.currentBitmapIndex(), 1u);
}

TEST_F(AnimatedButtonTest, StartBeyondTheLastBitmapFails) {
  // Six bitmaps give indexes 0 to 5, so 6 is one past the end.
  EXPECT_THROW(button.startAnimation(6), IInvalidParameter);
  EXPECT_FALSE(button.isAnimating());
  EXPECT_NO_THROW(button.startAnimation(5));
}

TEST_F(AnimatedButtonTest, AnimationEndsWithTheButtonsWidget) {
  button.startAnimation(0);
  delete button.widget();
  EXPECT_FALSE(button.isAnimating());
}
} // namespace
