#include <gtest/gtest.h>

#include <QFile>
#include <QMessageBox>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "ContextMenu.h"
#include "DeviceFiles.h"
#include "DeviceOverride.h"
#include "ErrorBoxes.h"
#include "ExpectedBanners.h"
#include "OrvaneWindowFixture.h"

namespace {
// The "Hi" banner as it reaches a device, each line end as CR LF.
const std::string hiBannerSent = std::regex_replace(hiBanner, std::regex("\n"), "\r\n");

using Printed = DeviceFiles::Printed;
using Box = ErrorBoxes::Seen;

// The main window with each device pointed at a file of its own in a fresh directory.
class OrvanePrintTest : public OrvaneWindowFixture {
protected:
  DeviceFiles devices;
};

TEST_F(OrvanePrintTest, PrintButtonSendsTheWholeFieldToThePrinter) {
  struct Case {
    const char* name;
    std::function<void()> fill;
    std::string sent;
  };
  const Case cases[] = {
      {"typed", [this] { QTest::keyClicks(driver->bannerEdit(), "Hi"); }, "Hi\f\r\n"},
      {"empty", [] {}, "\f\r\n"},
      {"a banner",
       [this] {
         driver->typePhrase("Hi");
         driver->pressGenerate();
       },
       hiBannerSent + "\f\r\n"},
      {"two banners and a line",
       [this] {
         driver->typePhrase("Hi");
         driver->pressGenerate();
         driver->pressGenerate();
         QTest::keyClicks(driver->bannerEdit(), "ok");
       },
       hiBannerSent + hiBannerSent + "ok\f\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    driver->bannerEdit()->clear();
    devices.forgetPrinted();
    c.fill();
    const std::string field = driver->result();
    driver->pressPrint();
    EXPECT_EQ(devices.printed(), (Printed{{"PRN", c.sent}}));
    EXPECT_EQ(driver->result(), field);
  }
}

TEST_F(OrvanePrintTest, EachDeviceItemPrintsToItsOwnDeviceFromEitherMenu) {
  const char* const items[] = {"LPT1:", "LPT2:", "LPT3:", "COM1:", "COM2:", "COM3:", "COM4:"};
  QTest::keyClicks(driver->bannerEdit(), "Hi");
  for (const char* item : items) {
    const std::string device = std::string(item, std::strlen(item) - 1);
    for (const bool optionsMenu : {true, false}) {
      SCOPED_TRACE(std::string(item) +
                   (optionsMenu ? " in the options menu" : " in the print menu"));
      devices.forgetPrinted();
      QMenu* menu = optionsMenu ? driver->openDeviceSubmenu() : driver->openPrintMenu();
      ASSERT_NE(menu, nullptr);
      EXPECT_EQ(ContextMenu::choose(menu, item), nullptr);
      EXPECT_EQ(devices.printed(), (Printed{{device, "Hi\f\r\n"}}));
    }
  }

  // No choice is remembered: the check mark stays on LPT1, the field as it was.
  for (const bool optionsMenu : {true, false}) {
    SCOPED_TRACE(optionsMenu ? "options menu" : "print menu");
    QMenu* menu = optionsMenu ? driver->openDeviceSubmenu() : driver->openPrintMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(ContextMenu::item(menu, "LPT1:")->isChecked());
    EXPECT_FALSE(ContextMenu::item(menu, "COM4:")->isChecked());
    ContextMenu::closeAll();
  }
  EXPECT_EQ(driver->result(), "Hi");
}

TEST_F(OrvanePrintTest, ADeviceThatCannotBeOpenedShowsOneErrorBoxAndGetsNothing) {
  struct Case {
    const char* device;
    std::function<void()> print;
  };
  const Case cases[] = {
      {"PRN", [this] { driver->pressPrint(); }},
      {"LPT2", [this] { ContextMenu::choose(driver->openPrintMenu(), "LPT2:"); }},
      {"COM3", [this] { ContextMenu::choose(driver->openDeviceSubmenu(), "COM3:"); }},
  };
  const Box errorBox{"Orvane printing error", "An error occurred while printing the banner.",
                     QMessageBox::Ok, QMessageBox::Critical};
  QTest::keyClicks(driver->bannerEdit(), "Hi");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    devices.forgetPrinted();
    const QString unreachable = devices.path("missing") + "/" + c.device;
    const DeviceOverride away(c.device, unreachable.toStdString());
    EXPECT_EQ(ErrorBoxes::answeredDuring(c.print), std::vector<Box>{errorBox});
    EXPECT_EQ(devices.printed(), Printed{});
    EXPECT_FALSE(QFile::exists(unreachable));
    EXPECT_EQ(driver->result(), "Hi");
  }
}

TEST_F(OrvanePrintTest, AReaderThatGoesAwayFailsThePrintAndTheWindowGoesOn) {
  const std::string pipe = devices.path("pipe").toStdString();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const DeviceOverride printer("PRN", pipe);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  // More than the pipe holds, so that the print is still writing when the reader leaves.
  std::string text;
  while (text.size() < 100000)
    text += "********\n";
  driver->bannerEdit()->setPlainText(QString::fromStdString(text));
  std::thread leaving([reader] {
    pollfd data{reader, POLLIN, 0};
    ::poll(&data, 1, 5000);
    ::close(reader);
  });
  const std::vector<Box> boxes = ErrorBoxes::answeredDuring([this] { driver->pressPrint(); });
  leaving.join();
  EXPECT_EQ(boxes, (std::vector<Box>{{"Orvane printing error",
                                      "An error occurred while printing the banner.",
                                      QMessageBox::Ok, QMessageBox::Critical}}));
  EXPECT_EQ(driver->result(), text);
  EXPECT_TRUE(driver->frame->isVisible());
}
} // namespace
