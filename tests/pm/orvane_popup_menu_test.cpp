#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "CommandRecorder.h"
#include "ContextMenu.h"
#include "DeviceFiles.h"
#include "ModalAnswer.h"
#include "OrvaneDriver.h"
#include "OrvaneWindowFixture.h"
#include "QKOrvaneAccess.h"

namespace {
const QStringList deviceItems = {"LPT1:", "LPT2:", "LPT3:", "", "COM1:", "COM2:", "COM3:", "COM4:"};

// Each item's text, a separator as "".
QStringList itemsOf(const QMenu* menu) {
  QStringList texts;
  for (const QAction* action : menu->actions())
    texts << (action->isSeparator() ? QString() : action->text());
  return texts;
}

QStringList checkedItemsOf(const QMenu* menu) {
  QStringList texts;
  for (const QAction* action : menu->actions())
    if (action->isChecked())
      texts << action->text();
  return texts;
}

// The window with its banner of "Hi", and every print device pointed at a file of its own, so
// that no choice reaches the host's ports or shows an error box.
class OrvaneMenuTest : public OrvaneWindowFixture {
protected:
  void SetUp() override {
    OrvaneWindowFixture::SetUp();
    fieldCommands = std::make_unique<CommandRecorder>(QKOrvaneAccess::bannerEdit(*window));
    printButtonCommands =
        std::make_unique<CommandRecorder>(QKOrvaneAccess::printButton(*window));
    driver->typePhrase("Hi");
    driver->pressGenerate();
  }
  void TearDown() override {
    ContextMenu::closeAll();
    fieldCommands.reset();
    printButtonCommands.reset();
    OrvaneWindowFixture::TearDown();
  }

  // What a command may change: the field's text and selection, and the clipboard.
  std::tuple<std::string, int, int, std::string> fieldAndClipboard() const {
    const QTextCursor cursor = driver->bannerEdit()->textCursor();
    return {driver->result(), cursor.selectionStart(), cursor.selectionEnd(),
            QGuiApplication::clipboard()->text().toStdString()};
  }
  // Part of the text selected and something else on the clipboard.
  void selectPartOfTheText() {
    QGuiApplication::clipboard()->setText("kept");
    driver->selectResult(20, 40);
  }

  DeviceFiles devices;
  std::unique_ptr<CommandRecorder> fieldCommands;
  std::unique_ptr<CommandRecorder> printButtonCommands;
};

TEST_F(OrvaneMenuTest, RightClickOnTheResultFieldOpensTheOptionsMenu) {
  QMenu* menu = driver->openOptionsMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->objectName(), "15000");
  EXPECT_EQ(itemsOf(menu), QStringList({"Options", "", "C&ut all", "Cu&t selection", "&Copy all",
                                        "Cop&y selection", "&Flush", "", "&Add file...",
                                        "&Save as...", "&Print to", "", "E&xit"}));

  // The title is shown but cannot be chosen.
  QAction* title = ContextMenu::item(menu, "Options");
  EXPECT_TRUE(title->isVisible());
  EXPECT_FALSE(title->isEnabled());
  ASSERT_EQ(ContextMenu::choose(menu, "Options"), menu);

  QMenu* devices = ContextMenu::openSubmenu(menu, "&Print to");
  ASSERT_NE(devices, nullptr);
  EXPECT_EQ(devices->objectName(), "15011");
  EXPECT_EQ(itemsOf(devices), deviceItems);
  EXPECT_EQ(checkedItemsOf(devices), QStringList{"LPT1:"});
  EXPECT_TRUE(fieldCommands->commands.empty());
}

TEST_F(OrvaneMenuTest, RightClickOnPrintOpensThePrintMenuAndAPlainPressDoesNot) {
  QMenu* menu = driver->openPrintMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->objectName(), "15029");
  EXPECT_EQ(itemsOf(menu), deviceItems);
  EXPECT_EQ(checkedItemsOf(menu), QStringList{"LPT1:"});
  ContextMenu::closeAll();
  EXPECT_FALSE(QFile::exists(devices.path("PRN")));  // the right click printed nothing

  const QStringList shown = ModalAnswer::dismissedDuring([this] { driver->pressPrint(); });
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(ContextMenu::shown(), nullptr);
  EXPECT_TRUE(QFile::exists(devices.path("PRN")));  // the press printed instead
  EXPECT_TRUE(printButtonCommands->commands.empty());
}

// Each menu sends a device's command through its own owner only. No device choice closes the
// window, touches the field or the clipboard, or moves the check mark.
TEST_F(OrvaneMenuTest, DeviceChoicesReachOnlyTheMenusOwner) {
  selectPartOfTheText();
  const auto before = fieldAndClipboard();
  const std::pair<const char*, unsigned long> choices[] = {
      {"LPT1:", 15030}, {"LPT2:", 15031}, {"LPT3:", 15032}, {"COM1:", 15034},
      {"COM2:", 15035}, {"COM3:", 15036}, {"COM4:", 15037}};
  for (const bool fromPrintMenu : {false, true}) {
    for (const auto& [device, command] : choices) {
      SCOPED_TRACE(std::string(device) + (fromPrintMenu ? " in the print menu" : " in Print to"));
      fieldCommands->commands.clear();
      printButtonCommands->commands.clear();
      QMenu* menu = fromPrintMenu ? driver->openPrintMenu() : driver->openDeviceSubmenu();
      ASSERT_NE(menu, nullptr);
      const QStringList shown = ModalAnswer::dismissedDuring(
          [&] { EXPECT_EQ(ContextMenu::choose(menu, device), nullptr); });
      EXPECT_TRUE(shown.isEmpty());
      const std::vector<unsigned long> sent{command}, none;
      EXPECT_EQ(fieldCommands->commands, fromPrintMenu ? none : sent);
      EXPECT_EQ(printButtonCommands->commands, fromPrintMenu ? sent : none);

      QApplication::processEvents();  // a posted close request would be taken here
      EXPECT_TRUE(window->isValid());
      EXPECT_EQ(fieldAndClipboard(), before);
    }
  }
  EXPECT_EQ(checkedItemsOf(driver->openPrintMenu()), QStringList{"LPT1:"});
  ContextMenu::closeAll();
  EXPECT_EQ(checkedItemsOf(driver->openDeviceSubmenu()), QStringList{"LPT1:"});
}

// The menu that a right click opens: "15000" for the options menu, "other" for any other, ""
// for none. It is closed again, also one that runs a loop of its own.
std::string menuOpenedBy(QWidget* widget, QPoint at) {
  std::string opened;
  QTimer::singleShot(0, [&opened] {
    if (QMenu* menu = ContextMenu::shown())
      opened = menu->objectName() == "15000" ? "15000" : "other";
    ContextMenu::closeAll();
  });
  ContextMenu::rightClick(widget, at);
  QApplication::processEvents();
  return opened;
}

// Only the window's two menus open: the toolkit offers none of its own, and the result
// field's scroll bars are part of the field.
TEST_F(OrvaneMenuTest, NoRightClickOpensAMenuOfTheToolkit) {
  auto* toolBar = window->widget()->findChild<QToolBar*>("15020");
  ASSERT_NE(toolBar, nullptr);
  QScrollBar* vertical = driver->bannerEdit()->verticalScrollBar();
  QScrollBar* horizontal = driver->bannerEdit()->horizontalScrollBar();
  struct Case {
    const char* on;
    QWidget* widget;
    QPoint at;
    std::string menu;
  };
  const Case cases[] = {
      {"tool bar", toolBar, {toolBar->width() / 2, toolBar->height() - 3}, ""},
      {"Generate", driver->button("15021"), {5, 5}, ""},
      {"Copy", driver->button("15022"), {5, 5}, ""},
      {"Exit", driver->button("15026"), {5, 5}, ""},
      {"phrase field", driver->phraseField(), {5, 5}, ""},
      {"vertical scroll bar", vertical, vertical->rect().center(), "15000"},
      {"horizontal scroll bar", horizontal, horizontal->rect().center(), "15000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.on);
    EXPECT_EQ(menuOpenedBy(c.widget, c.at), c.menu);
  }
  EXPECT_TRUE(toolBar->isVisible());
  EXPECT_TRUE(fieldCommands->commands.empty());
}

// Neither the clipboard commands nor Exit act on the title or the file commands.
TEST_F(OrvaneMenuTest, TitleAndFileItemsLeaveWindowFieldAndClipboardAlone) {
  struct Case {
    QString item;
    QStringList dialogs;
  };
  const Case cases[] = {
      {"Options", {}},
      {"&Add file...", {"Import a file into the banner..."}},
      {"&Save as...", {"Save banner to file..."}},
  };
  selectPartOfTheText();
  const auto before = fieldAndClipboard();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item.toStdString());
    const QStringList dismissed = ModalAnswer::dismissedDuring(
        [&] { ContextMenu::choose(driver->openOptionsMenu(), c.item); });
    ContextMenu::closeAll();
    EXPECT_EQ(dismissed, c.dialogs);
    QApplication::processEvents();
    EXPECT_TRUE(window->isValid());
    EXPECT_EQ(fieldAndClipboard(), before);
  }
}
} // namespace
