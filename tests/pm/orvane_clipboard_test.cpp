/*
 * Works the main window's copy, cut and flush commands, from the tool bar and from the options
 * menu, against a clipboard that holds "kept" beforehand. Each test fills the result field or
 * leaves it empty, selects part of it with the keyboard, and gives a command. It then checks the
 * clipboard, the field's text and its selection. Every command goes through give, which fails the
 * test if a modal window appears or the window stops being valid.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <map>
#include <string>
#include <utility>

#include "ContextMenu.h"
#include "ExpectedBanners.h"
#include "IMultiLineEdit.h"
#include "ModalAnswer.h"
#include "OrvaneDriver.h"
#include "OrvaneWindowFixture.h"

namespace {
// Lines 2 to 4 of the banner of "Hi", each with its line end.
const int partStart = 18;
const int partEnd = 69;
const std::string part = hiBanner.substr(partStart, partEnd - partStart);

const std::map<QString, const char*> toolBarButtons = {{"Copy", "15022"}, {"Flush", "15023"}};

// The window with something else on the clipboard, worked through its copy, cut and flush
// commands.
class OrvaneClipboardTest : public OrvaneWindowFixture {
protected:
  void SetUp() override {
    OrvaneWindowFixture::SetUp();
    // With "kept" on the clipboard, a command that leaves the clipboard alone can be told from one
    // that replaces it.
    QGuiApplication::clipboard()->setText("kept");
  }

  // A tool-bar button by its text, otherwise an item of the options menu. No command shows
  // anything or closes the window.
  void give(const QString& command) {
    // Any modal window shown while the command runs is dismissed, so a command that asks something
    // fails the check below instead of blocking the test.
    const QStringList shown = ModalAnswer::dismissedDuring([&] {
      const auto button = toolBarButtons.find(command);
      if (button != toolBarButtons.end()) {
        QTest::mouseClick(driver->button(button->second), Qt::LeftButton);
      } else {
        EXPECT_EQ(ContextMenu::choose(driver->openOptionsMenu(), command), nullptr);
      }
    });
    EXPECT_TRUE(shown.isEmpty());
    // Lets posted events run, so that a close the command posted would take effect before the
    // window is checked.
    QApplication::processEvents();
    EXPECT_TRUE(window->isValid());
  }

  void generate(const QString& phrase) {
    driver->typePhrase(phrase);
    driver->pressGenerate();
  }
  static std::string clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }
  std::pair<int, int> selection() const {
    const QTextCursor cursor = driver->bannerEdit()->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd()};
  }
};

TEST_F(OrvaneClipboardTest, CopyAndCopyAllPutTheWholeTextOnTheClipboardAndSelectIt) {
  for (const QString command : {"Copy", "&Copy all"}) {
    SCOPED_TRACE(command.toStdString());
    driver->bannerEdit()->clear();
    QGuiApplication::clipboard()->setText("kept");
    generate("Hi");
    driver->selectResult(partStart, partEnd);
    give(command);
    EXPECT_EQ(clipboard(), hiBanner);
    EXPECT_EQ(driver->result(), hiBanner);
    // Both commands select the whole banner, from 0 to its 121 characters.
    EXPECT_EQ(selection(), std::make_pair(0, static_cast<int>(hiBanner.size())));
  }
}

TEST_F(OrvaneClipboardTest, SelectionCommandsTakeOnlyTheSelection) {
  ASSERT_EQ(part, " *    *         \n *    *    *    \n *    *         \n");
  struct Case {
    QString command;
    std::string textAfter;
    std::pair<int, int> selectionAfter;
  };
  // What Cut selection leaves behind: the first 18 characters and everything from 69 on.
  const std::string rest = hiBanner.substr(0, partStart) + hiBanner.substr(partEnd);
  const Case cases[] = {
      {"Cop&y selection", hiBanner, {partStart, partEnd}},
      {"Cu&t selection", rest, {partStart, partStart}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command.toStdString());
    driver->bannerEdit()->clear();
    QGuiApplication::clipboard()->setText("kept");
    generate("Hi");
    driver->selectResult(partStart, partEnd);
    give(c.command);
    EXPECT_EQ(clipboard(), part);
    EXPECT_EQ(driver->result(), c.textAfter);
    EXPECT_EQ(selection(), c.selectionAfter);

    // With nothing selected, nothing changes.
    QGuiApplication::clipboard()->setText("kept");
    driver->selectResult(partStart, partStart);
    give(c.command);
    EXPECT_EQ(clipboard(), "kept");
    EXPECT_EQ(driver->result(), c.textAfter);
  }
}

TEST_F(OrvaneClipboardTest, CutAllTakesTheWholeTextWhateverWasSelected) {
  generate("Hi");
  driver->selectResult(partStart, partEnd);
  give("C&ut all");
  EXPECT_EQ(driver->result(), "");
  EXPECT_EQ(clipboard(), hiBanner);
}

TEST_F(OrvaneClipboardTest, CopyAllLeavesTheWholeTextSelectedForCutSelection) {
  generate("Hi");
  give("&Copy all");
  QGuiApplication::clipboard()->setText("kept");
  give("Cu&t selection");
  EXPECT_EQ(driver->result(), "");
  EXPECT_EQ(clipboard(), hiBanner);
}

TEST_F(OrvaneClipboardTest, OnAnEmptyFieldNoCommandTouchesTheClipboardOrSaysAnything) {
  for (const QString command : {"Copy", "Flush", "C&ut all", "Cu&t selection", "&Copy all",
                                "Cop&y selection", "&Flush"}) {
    SCOPED_TRACE(command.toStdString());
    give(command);
    EXPECT_EQ(clipboard(), "kept");
    EXPECT_EQ(driver->result(), "");
  }
}

// The commands that empty the field let Generate start over, also once the field was full.
TEST_F(OrvaneClipboardTest, FlushAndCutAllMakeRoomForExactlyOneNewBanner) {
  // A phrase of 254 W's gives the widest banner; integer division of the field's default limit by
  // its size gives how many whole banners fit.
  const QString widest(254, 'W');
  generate(widest);
  const std::string block = driver->result();
  const std::size_t fitting = IMultiLineEdit::defaultLimit / block.size();
  ASSERT_GE(fitting, 2u);

  struct Case {
    QString command;
    bool takesTheText;
  };
  for (const Case& c : {Case{"Flush", false}, Case{"&Flush", false}, Case{"C&ut all", true}}) {
    SCOPED_TRACE(c.command.toStdString());
    QGuiApplication::clipboard()->setText("kept");
    // Generate is pressed until the field holds that many banners, and one more press must leave
    // the size unchanged.
    while (driver->result().size() < fitting * block.size())
      driver->pressGenerate();
    driver->pressGenerate();
    ASSERT_EQ(driver->result().size(), fitting * block.size());  // refused
    const std::string full = driver->result();

    give(c.command);
    EXPECT_EQ(driver->result(), "");
    // Both Flush forms empty the field and leave the clipboard alone, while Cut all also puts the
    // full text on the clipboard.
    EXPECT_EQ(clipboard(), c.takesTheText ? full : "kept");
    driver->pressGenerate();
    // After the field is emptied, one Generate gives exactly one banner again, so each case starts
    // over from an empty field.
    EXPECT_EQ(driver->result(), block);
  }
}
} // namespace
