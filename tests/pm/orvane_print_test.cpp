#include <gtest/gtest.h>

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "ExpectedBanners.h"
#include "OrvaneWindowFixture.h"

namespace {
const char* const deviceNames[] = {"PRN", "LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4"};

// The "Hi" banner as it reaches a device, each line end as CR LF.
const std::string hiBannerSent = std::regex_replace(hiBanner, std::regex("\n"), "\r\n");

// Each device's output, by device name; a device that got nothing has no entry.
using Printed = std::map<std::string, std::string>;

// What the user saw in a message box.
struct Box {
  QString title;
  QString text;
  QMessageBox::StandardButtons buttons;
  QMessageBox::Icon icon;
  bool operator==(const Box& other) const {
    return title == other.title && text == other.text && buttons == other.buttons &&
           icon == other.icon;
  }
};

// The main window with each device pointed at a file of its own in a fresh directory.
class OrvanePrintTest : public OrvaneWindowFixture {
protected:
  void SetUp() override {
    for (const char* name : deviceNames)
      pointDevice(name, device(name));
    OrvaneWindowFixture::SetUp();
  }
  void TearDown() override {
    OrvaneWindowFixture::TearDown();
    for (const auto& [variable, value] : previous) {
      if (value)
        ::setenv(variable.c_str(), value->c_str(), 1);
      else
        ::unsetenv(variable.c_str());
    }
  }

  std::string device(const std::string& name) const {
    return directory.filePath(QString::fromStdString(name)).toStdString();
  }
  void pointDevice(const std::string& name, const std::string& path) {
    const std::string variable = "ORVANE_DEVICE_" + name;
    if (previous.count(variable) == 0) {
      const char* value = std::getenv(variable.c_str());
      previous[variable] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    ::setenv(variable.c_str(), path.c_str(), 1);
  }

  Printed printed() const {
    Printed output;
    for (const char* name : deviceNames) {
      QFile file(QString::fromStdString(device(name)));
      if (file.open(QIODevice::ReadOnly))
        output[name] = file.readAll().toStdString();
    }
    return output;
  }
  void forgetPrinted() const {
    for (const char* name : deviceNames)
      QFile::remove(QString::fromStdString(device(name)));
  }

  void pressPrint() { QTest::mouseClick(driver->button("15025"), Qt::LeftButton); }
  QMenu* openPrintMenu() { return OrvaneDriver::rightClick(driver->button("15025")); }
  // The options menu's "Print to" submenu, opened as a user does.
  QMenu* openDeviceSubmenu() {
    QMenu* options = OrvaneDriver::rightClick(driver->resultArea());
    return options == nullptr ? nullptr : OrvaneDriver::openSubmenu(options, "&Print to");
  }

  // Runs `steps`, answering each message box that shows meanwhile with OK; returns what the
  // boxes showed, in order.
  static std::vector<Box> boxesAnsweredDuring(const std::function<void()>& steps) {
    std::vector<Box> boxes;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&boxes] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        boxes.push_back({box->windowTitle(), box->text(), box->standardButtons(), box->icon()});
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
          ok->click();
        else
          box->close();
      }
    });
    watch.start(10);
    steps();
    return boxes;
  }

  QTemporaryDir directory;
  std::map<std::string, std::optional<std::string>> previous;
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
    forgetPrinted();
    c.fill();
    const std::string field = driver->result();
    pressPrint();
    EXPECT_EQ(printed(), (Printed{{"PRN", c.sent}}));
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
      forgetPrinted();
      QMenu* menu = optionsMenu ? openDeviceSubmenu() : openPrintMenu();
      ASSERT_NE(menu, nullptr);
      EXPECT_EQ(OrvaneDriver::choose(menu, item), nullptr);
      EXPECT_EQ(printed(), (Printed{{device, "Hi\f\r\n"}}));
    }
  }

  // No choice is remembered: the check mark stays on LPT1, the field as it was.
  for (const bool optionsMenu : {true, false}) {
    SCOPED_TRACE(optionsMenu ? "options menu" : "print menu");
    QMenu* menu = optionsMenu ? openDeviceSubmenu() : openPrintMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(OrvaneDriver::item(menu, "LPT1:")->isChecked());
    EXPECT_FALSE(OrvaneDriver::item(menu, "COM4:")->isChecked());
    OrvaneDriver::closeMenus();
  }
  EXPECT_EQ(driver->result(), "Hi");
}

TEST_F(OrvanePrintTest, ADeviceThatCannotBeOpenedShowsOneErrorBoxAndGetsNothing) {
  struct Case {
    const char* device;
    std::function<void()> print;
  };
  const Case cases[] = {
      {"PRN", [this] { pressPrint(); }},
      {"LPT2", [this] { OrvaneDriver::choose(openPrintMenu(), "LPT2:"); }},
      {"COM3", [this] { OrvaneDriver::choose(openDeviceSubmenu(), "COM3:"); }},
  };
  const Box errorBox{"Orvane printing error", "An error occurred while printing the banner.",
                     QMessageBox::Ok, QMessageBox::Critical};
  QTest::keyClicks(driver->bannerEdit(), "Hi");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    forgetPrinted();
    const std::string unreachable = device("missing") + "/" + c.device;
    pointDevice(c.device, unreachable);
    EXPECT_EQ(boxesAnsweredDuring(c.print), std::vector<Box>{errorBox});
    EXPECT_EQ(printed(), Printed{});
    EXPECT_FALSE(QFile::exists(QString::fromStdString(unreachable)));
    EXPECT_EQ(driver->result(), "Hi");
    pointDevice(c.device, device(c.device));
  }
}
} // namespace
