#include <gtest/gtest.h>

#include "ContextMenu.h"
#include "ExpectedBanners.h"
#include "ModalAnswer.h"
#include "OrvaneDriver.h"
#include "OrvaneWindowFixture.h"
#include "Patience.h"
#include "QKOrvaneAccess.h"
#include "orvo.h"

namespace {
using OrvaneExitTest = OrvaneWindowFixture;

TEST_F(OrvaneExitTest, ExitItemClosesOnceTheLoopRunsWithoutAQuestion) {
  driver->typePhrase("Hi");
  driver->pressGenerate();
  ASSERT_EQ(driver->result(), hiBanner);  // an unsaved banner

  const QStringList asked = ModalAnswer::dismissedDuring([&] {
    EXPECT_EQ(ContextMenu::choose(driver->openOptionsMenu(), "E&xit"), nullptr);
    // The close is posted: the window stays until the event loop takes the request.
    EXPECT_TRUE(window->isValid() && window->isVisible());
    QApplication::processEvents();
  });
  EXPECT_FALSE(window->isValid());
  EXPECT_TRUE(asked.isEmpty());
}

TEST(OrvaneExitRunTest, ExitItemEndsTheModalRun) {
  orvo* part = new orvo;  // the program never deletes its main part
  OrvaneDriver::whenShown([](OrvaneDriver& driver) {
    driver.typePhrase("Hi");
    driver.pressGenerate();
    ContextMenu::choose(driver.openOptionsMenu(), "E&xit");
    // Should the window stay, the Exit button ends the run so that the test fails, not hangs.
    QTimer::singleShot(patience, driver.frame, [frame = driver.frame] {
      ADD_FAILURE() << "E~xit left the window open";
      OrvaneDriver(frame).pressExit();
    });
  });

  part->initializePart();  // returns when the modal run has ended

  EXPECT_EQ(OrvaneDriver::shownWindow(), nullptr);
  EXPECT_EQ(OrvoAccess::mainWindow(*part).target(), nullptr);
}
} // namespace
