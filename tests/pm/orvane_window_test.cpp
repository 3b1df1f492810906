/*
 * Tests the Orvane banner window, mostly through OrvaneWindowFixture's window and its driver,
 * which types phrases, presses the Generate and Exit buttons and reads the result field. One case
 * goes instead through the part's initializePart, scripting the shown window with an
 * OrvaneDriver::whenShown callback and checking what it captured once initializePart returns.
 * Other cases reach into the window with QKOrvaneAccess, to its buttons, info area, result field
 * and handler connections.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>

#include <cstring>
#include <string>
#include <utility>

#include "ExpectedBanners.h"
#include "IAnimatedButton.h"
#include "ICurrentApplication.h"
#include "IDynamicLinkLibrary.h"
#include "IInfoArea.h"
#include "IMultiLineEdit.h"
#include "OrvaneDriver.h"
#include "OrvaneWindowFixture.h"
#include "PointerRest.h"
#include "QKOrvaneAccess.h"
#include "QKOrvane.h"
#include "WidgetPixels.h"
#include "glyph_table.h"
#include "orvo.h"
#include "orvoQKMainFactory.h"

namespace {

TEST(OrvaneStartTest, CreationChainShowsTheWindowModallyUntilExit) {
  orvo* part = new orvo;
  bool heldWhenShown = false;
  std::string firstResult, secondResult;
  // The callback runs while initializePart shows the window, so what it captures can only be
  // checked after initializePart returns.
  OrvaneDriver::whenShown([&](OrvaneDriver& driver) {
    // Records that the part holds its main window while it is shown; the later check expects that
    // hold to be gone after Exit.
    heldWhenShown = OrvoAccess::mainWindow(*part).target() != nullptr;
    driver.typePhrase("Hi");
    driver.pressGenerate();
    firstResult = driver.result();
    driver.pressGenerate();
    secondResult = driver.result();
    driver.pressExit();
  });

  part->initializePart();

  EXPECT_TRUE(heldWhenShown);
  EXPECT_EQ(firstResult, hiBanner);
  // The cursor stands after the first banner: its trailing empty line and the next one's
  // leading empty line stand between them.
  EXPECT_EQ(secondResult, hiBanner + hiBanner);
  EXPECT_EQ(OrvaneDriver::shownWindow(), nullptr);
  EXPECT_EQ(OrvoAccess::mainWindow(*part).target(), nullptr);
  // No primary window is left, so the message loop ends at once.
  ICurrentApplication::current().run();
}

TEST_F(OrvaneWindowFixture, GenerateInsertsAtTheCursorAndKeepsWhatTheFieldHolds) {
  driver->bannerEdit()->setPlainText("before\nafter");
  QTextCursor cursor = driver->bannerEdit()->textCursor();
  // Position 7 is just after "before\n" (six letters and the newline), so the banner goes in front
  // of "after".
  cursor.setPosition(7);
  driver->bannerEdit()->setTextCursor(cursor);
  driver->typePhrase("Hi");
  driver->pressGenerate();
  EXPECT_EQ(driver->result(), "before\n" + hiBanner + "after");
  // The cursor ends just past the inserted banner: 7 plus the banner's length.
  EXPECT_EQ(driver->bannerEdit()->textCursor().position(), 7 + static_cast<int>(hiBanner.size()));
  EXPECT_EQ(driver->phraseField()->text(), "Hi");
}

TEST_F(OrvaneWindowFixture, GeneratePastTheTextLimitChangesNothing) {
  driver->typePhrase(QString(300, 'W'));
  // The phrase field takes only 254 of the 300 characters typed.
  ASSERT_EQ(driver->phraseField()->text().size(), 254);
  // The length of one banner for the 254-character phrase; the size check after the loop holds
  // only if each press added exactly this many.
  const std::size_t banner = 14233;
  // Integer division gives the number of whole banners that fit under the result field's default
  // limit.
  const std::size_t fitting = IMultiLineEdit::defaultLimit / banner;
  for (std::size_t i = 0; i < fitting; ++i)
    driver->pressGenerate();
  ASSERT_EQ(driver->result().size(), fitting * banner);

  QTextCursor cursor = driver->bannerEdit()->textCursor();
  cursor.setPosition(100);
  driver->bannerEdit()->setTextCursor(cursor);
  // One more banner would pass the limit, so Generate must leave both the text and the cursor at
  // 100 as they were.
  driver->pressGenerate();
  EXPECT_EQ(driver->result().size(), fitting * banner);
  EXPECT_EQ(driver->bannerEdit()->textCursor().position(), 100);

  // Once the field is emptied, Generate works again.
  driver->bannerEdit()->clear();
  driver->pressGenerate();
  EXPECT_EQ(driver->result().size(), banner);
}

TEST_F(OrvaneWindowFixture, TypingGoesToThePhraseFieldAsSoonAsTheWindowIsActive) {
  // The keys go to whatever widget has focus, so this checks that activating the window alone puts
  // focus in the phrase field.
  ASSERT_TRUE(PointerRest::activate(window->widget()));
  QWidget* keyboard = QApplication::focusWidget();
  ASSERT_NE(keyboard, nullptr) << "no control has the keyboard";
  QTest::keyClicks(keyboard, "Hi");
  EXPECT_EQ(driver->phraseField()->text().toStdString(), "Hi");
}

TEST_F(OrvaneWindowFixture, ToolBarButtonsDrawTheirBitmapsAtTheirOwnSize) {
  const IDynamicLinkLibrary bitmaps("qkorv");
  // The Generate button's bitmap id follows its current animation frame, counted from 262; the
  // other five buttons have fixed ids.
  const unsigned long generateFrame =
      262 + QKOrvaneAccess::generateButton(*window).currentBitmapIndex();
  const std::pair<const char*, unsigned long> buttons[] = {
      {"15021", generateFrame}, {"15022", 257}, {"15023", 258},
      {"15024", 259},           {"15025", 260}, {"15026", 261}};
  for (const auto& [button, bitmap] : buttons) {
    SCOPED_TRACE(button);
    const QImage image = bitmaps.loadBitmap(bitmap).toImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_TRUE(showsAtOwnSize(driver->button(button), image, QColor(0, 255, 255)));
  }
}

TEST_F(OrvaneWindowFixture, EveryLongTextFitsTheInfoAreaAtTheBuiltSize) {
  const IDynamicLinkLibrary& texts = ICurrentApplication::current().userResourceLibrary();
  IInfoArea& infoArea = QKOrvaneAccess::infoArea(*window);
  const auto* area = static_cast<QLabel*>(infoArea.widget());
  for (const unsigned long id : {25017ul, 25018ul, 25019ul, 25020ul, 25021ul, 25022ul, 25023ul,
                                 25024ul, 25025ul, 25026ul, 42776ul}) {
    SCOPED_TRACE(id);
    infoArea.setText(texts.loadString(id).c_str());
    // Lets the label take the new text before it is measured.
    QApplication::processEvents();
    // The text's rendered width must not be wider than the label's contents.
    EXPECT_LE(area->fontMetrics().horizontalAdvance(area->text()), area->contentsRect().width());
  }
}

TEST_F(OrvaneWindowFixture, ShowAndHideRestartTheAnimationThenFillTheGlyphTable) {
  IAnimatedButton& generate = QKOrvaneAccess::generateButton(*window);
  EXPECT_TRUE(generate.isAnimating());
  EXPECT_EQ(generate.currentBitmapIndex(), 1u);
  // The animation's handler must come before the glyph table's in the window's handler order.
  EXPECT_LT(QKOrvaneAccess::indexOf(*window, QKOrvaneAccess::animationConnection(*window)),
            QKOrvaneAccess::indexOf(*window, QKOrvaneAccess::glyphTableConnection(*window)));

  // Emptying the table shows whether hiding fills it again.
  std::memset(glyph_table, 0, sizeof glyph_table);
  window->hide();
  EXPECT_EQ(generate.currentBitmapIndex(), 0u);
  EXPECT_TRUE(generate.isAnimating());
  EXPECT_STREQ(glyph_table['H'][4], " ****** ");

  std::memset(glyph_table, 0, sizeof glyph_table);
  // The table was emptied again, so the right banner after show proves that show also refills it.
  window->show();
  EXPECT_EQ(generate.currentBitmapIndex(), 1u);
  driver->typePhrase("Hi");
  driver->pressGenerate();
  EXPECT_EQ(driver->result(), hiBanner);
}

TEST_F(OrvaneWindowFixture, ExitCommandOfTheResultFieldClosesTheWindow) {
  IMultiLineEdit& edit = QKOrvaneAccess::bannerEdit(*window);
  // 15012 and 15014, the neighbours of the exit command, must not close the window.
  edit.handleCommand(15012);
  edit.handleCommand(static_cast<unsigned short>(15013 + 1));
  QApplication::processEvents();
  ASSERT_TRUE(window->isVisible());

  edit.handleCommand(15013);
  // The close is posted: the window is still there until the event loop takes it.
  EXPECT_TRUE(window->isVisible());
  QApplication::processEvents();
  // Once the loop has handled the posted close, the window no longer exists.
  EXPECT_FALSE(window->isValid());
}

TEST(OrvaneFrameTest, DefaultFrameLiesBelowTheDesktopTop) {
  const ISize desktop = IWindow::desktopWindow()->size();
  const IRectangle frame = QKOrvane::defaultFramingSpec();
  // Adding the 369 height to this origin puts the frame's opposite edge at the desktop height
  // minus 88.
  EXPECT_EQ(frame.minXMinY(), IPoint(47, desktop.height() - 457));
  EXPECT_EQ(frame.size(), ISize(629, 369));
  EXPECT_EQ(QKOrvane::defaultTitle(), "Orvane");
  // Without the visible style the window is not shown when it is made.
  EXPECT_FALSE(QKOrvane::defaultStyle().contains(IWindow::visible));
}

} // namespace
