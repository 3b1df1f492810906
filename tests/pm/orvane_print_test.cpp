#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWindow>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "BannerText.h"
#include "ContextMenu.h"
#include "DeviceFiles.h"
#include "DeviceOverride.h"
#include "ErrorBoxes.h"
#include "FileDialogAnswer.h"
#include "FileSizeLimit.h"
#include "ModalAnswer.h"
#include "ExpectedBanners.h"
#include "Keyboard.h"
#include "OrvaneWindowFixture.h"
#include "Patience.h"
#include "WaitFor.h"

namespace {
// The "Hi" banner as it reaches a device, each line end as CR LF.
const std::string hiBannerSent = std::regex_replace(hiBanner, std::regex("\n"), "\r\n");

using Printed = DeviceFiles::Printed;
using Box = ErrorBoxes::Seen;

// Whether the program takes the pointer's input again, as it does once the keys kept during a
// wait have all gone on: a wheel turn that the window system sends to a control reaches it.
bool pointerTaken() {
  struct Control : QWidget {
    bool turned = false;
    void wheelEvent(QWheelEvent*) override { turned = true; }
  } control;
  QWheelEvent turn(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&turn);
  qApp->notify(&control, &turn);
  return control.turned;
}

// What keys change in the window: the phrase, the result field and the control that has the
// keyboard.
struct KeysDone {
  std::string phrase;
  std::string result;
  std::string focus;
  bool operator==(const KeysDone& other) const {
    return phrase == other.phrase && result == other.result && focus == other.focus;
  }
  friend std::ostream& operator<<(std::ostream& out, const KeysDone& done) {
    return out << "phrase \"" << done.phrase << "\", result of " << done.result.size()
               << " bytes beginning \"" << done.result.substr(0, 20) << "\", focus on "
               << done.focus;
  }
};

// Keys typed with the keyboard on `focus`, and what they change.
struct KeysCase {
  const char* name;
  QWidget* focus;
  std::vector<Keyboard::Keys> keys;
  KeysDone expected;
};

// The main window with each device pointed at a file of its own in a fresh directory.
class OrvanePrintTest : public OrvaneWindowFixture {
protected:
  // Kept keys may still be going on when a test has seen what it checks; the next test starts
  // once they are done.
  void TearDown() override {
    EXPECT_TRUE(waitFor(pointerTaken)) << "the input is still held";
    OrvaneWindowFixture::TearDown();
  }

  KeysDone done() const {
    const QWidget* focus = QApplication::focusWidget();
    return KeysDone{driver->phraseField()->text().toStdString(), driver->result(),
                    focus == nullptr ? "" : focus->objectName().toStdString()};
  }

  // Points the printer at a new pipe of that name among the devices, for the rest of the test;
  // the pipe's path.
  std::string printerPipe(const char* name) {
    const std::string pipe = devices.path(name).toStdString();
    EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    printer.emplace("PRN", pipe);
    return pipe;
  }

  // The window active, with an empty phrase and `result`, as at the start of each case.
  void showFresh(const std::string& result) {
    driver->frame->activateWindow();
    EXPECT_TRUE(waitForActive(driver->frame));
    driver->phraseField()->clear();
    driver->bannerEdit()->setPlainText(QString::fromStdString(result));
  }

  DeviceFiles devices;
  std::optional<DeviceOverride> printer;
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
  const std::string pipe = printerPipe("pipe");
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  // More than the pipe holds, so that the print is still writing when the reader leaves.
  std::string text;
  while (text.size() < 100000)
    text += "********\n";
  driver->bannerEdit()->setPlainText(QString::fromStdString(text));
  std::thread leaving([reader] {
    pollfd data{reader, POLLIN, 0};
    ::poll(&data, 1, patienceMilliseconds);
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

// As with `ulimit -f 1` and the printer pointed at a file: the file takes what the limit allows,
// the print is reported as failed, and the program goes on.
TEST_F(OrvanePrintTest, APrintPastTheFileSizeLimitShowsTheErrorBoxAndTheWindowGoesOn) {
  constexpr rlim_t limit = 1024;
  const std::string text(3 * limit, 'x');
  driver->bannerEdit()->setPlainText(QString::fromStdString(text));
  std::vector<Box> boxes;
  {
    const FileSizeLimit limited(limit);
    boxes = ErrorBoxes::answeredDuring([this] { driver->pressPrint(); });
  }
  EXPECT_EQ(boxes, (std::vector<Box>{{"Orvane printing error",
                                      "An error occurred while printing the banner.",
                                      QMessageBox::Ok, QMessageBox::Critical}}));
  EXPECT_EQ(devices.printed(), (Printed{{"PRN", text.substr(0, limit)}}));
  EXPECT_TRUE(FileSizeLimit::signalLeftAsItWas());
  EXPECT_TRUE(driver->frame->isVisible());
}

// Counts the paint events that reach the widgets of one window.
class PaintCount : public QObject {
public:
  explicit PaintCount(QWidget* window) : window(window) { qApp->installEventFilter(this); }
  int count = 0;

protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() == QEvent::Paint && receiver->isWidgetType() &&
        static_cast<QWidget*>(receiver)->window() == window)
      ++count;
    return false;
  }

private:
  QWidget* window;
};

// A printer that takes its output a little at a time: a pipe that holds 4 KB, whose reader
// takes 4 KB every tenth of a second, so that a print of 30 KB waits on it for most of a second.
// A printer that fails takes its first 4 KB and goes away when told to.
class SlowPrinter {
public:
  explicit SlowPrinter(const std::string& pipe, bool fails = false)
      : reader(::open(pipe.c_str(), O_RDONLY | O_NONBLOCK)), fails(fails) {
    ::fcntl(reader, F_SETPIPE_SZ, 4096);
    taking = std::thread([this] { take(); });
  }
  ~SlowPrinter() {
    if (taking.joinable())
      taking.join();
  }
  std::string received() {
    taking.join();
    return bytes;
  }
  void goAway() { leave.set_value(); }
  std::atomic<bool> done{false};

private:
  void take() {
    char chunk[4096];
    pollfd data{reader, POLLIN, 0};
    while (::poll(&data, 1, patienceMilliseconds) > 0) {
      const ssize_t got = ::read(reader, chunk, sizeof chunk);
      if (got <= 0)
        break;
      bytes.append(chunk, static_cast<std::size_t>(got));
      if (fails)
        break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (fails)
      told.wait_for(patience);
    ::close(reader);
    done = true;
  }

  int reader;
  bool fails;
  std::promise<void> leave;
  std::future<void> told = leave.get_future();
  std::string bytes;
  std::thread taking;
};

// While a print waits on a slow device, the window goes on painting under a busy pointer and
// the user's input is held: a click on Print is refused, typed keys and a shortcut act once the
// print is done, and a request to close the window is carried out then.
TEST_F(OrvanePrintTest, WhileADeviceIsSlowTheWindowPaintsAndHoldsTheUsersInput) {
  const std::string pipe = printerPipe("slow");
  std::string text, sent;
  while (text.size() < 30000) {
    text += "**********************************************************************\n";
    sent += "**********************************************************************\r\n";
  }
  driver->frame->activateWindow();  // where Alt+G reaches Generate
  ASSERT_TRUE(waitForActive(driver->frame));
  struct Case {
    const char* name;
    std::function<void()> act;          // while the print waits
    std::function<bool()> actedAfter;   // true once the print is done
  };
  const QPointer<QWidget> window(driver->frame);
  const Case cases[] = {
      {"keys and a shortcut",
       [this] {
         QTest::keyClicks(driver->phraseField(), "Hi");
         QTest::keyClick(driver->phraseField(), Qt::Key_G, Qt::AltModifier);
       },
       [&] { return driver->phraseField()->text() == "Hi" && driver->result() == hiBanner + text; }},
      {"a request to close the window", [this] { driver->frame->windowHandle()->close(); },
       [&] { return window.isNull(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    driver->phraseField()->clear();
    driver->bannerEdit()->setPlainText(QString::fromStdString(text));
    SlowPrinter slow(pipe);
    const PaintCount paints(driver->frame);
    struct {
      int cursor = -1;
      int paints = 0;
      bool painted = false;
      bool waiting = false;
      bool shown = false;
      QString phrase;
      std::string result;
    } during;
    // Once the window has painted after the resize, from the loop in which the print waits.
    QTimer lookAfterPaint;
    QObject::connect(&lookAfterPaint, &QTimer::timeout, [&] {
      if (paints.count == during.paints)
        return;
      lookAfterPaint.stop();
      during.painted = true;
      during.waiting = !slow.done;
      during.shown = driver->frame->isVisible();
      during.phrase = driver->phraseField()->text();
      during.result = driver->result();
    });
    QTimer::singleShot(0, driver->frame, [&] {
      during.cursor = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : -1;
      during.paints = paints.count;
      driver->frame->resize(driver->frame->size() + QSize(40, 30));
      driver->pressPrint();
      c.act();
      lookAfterPaint.start(0);
    });
    driver->pressPrint();
    lookAfterPaint.stop();
    EXPECT_EQ(slow.received(), sent + "\f\r\n");  // once
    EXPECT_TRUE(during.painted);
    EXPECT_TRUE(during.waiting);
    EXPECT_EQ(during.cursor, Qt::WaitCursor);
    EXPECT_TRUE(during.shown);
    EXPECT_EQ(during.phrase, "");
    EXPECT_TRUE(during.result == text);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(waitFor(c.actedAfter));
    EXPECT_TRUE(waitFor(pointerTaken));  // once the last kept key has gone on
  }
}

// Keys typed while a print waits on a slow device act once it is done as the same keys act
// without a wait: one after another, each where the keyboard is by then, with a focus move, a
// shortcut and a pop-up menu taking effect before the keys after them.
TEST_F(OrvanePrintTest, KeysTypedWhileADeviceIsSlowActInTurnAsWithoutAWait) {
  const std::string pipe = printerPipe("slow");
  std::string text;
  while (text.size() < 30000)
    text += "**********************************************************************\n";
  const std::size_t sentSize = text.size() + std::count(text.begin(), text.end(), '\n') + 3;
  const KeysCase cases[] = {
      {"Tab between letters", driver->phraseField(), {"ab", Qt::Key_Tab, "cd"},
       {"ab", "cd" + text, "15018"}},
      {"Generate's mnemonic between letters", driver->phraseField(),
       {"Q1W2", Qt::ALT | Qt::Key_G, "e3"},
       {"Q1W2e3", buildBannerText("Q1W2") + text, "15017"}},
      {"the menu key, then Flush's letter", driver->bannerEdit(), {Qt::Key_Menu, "f"},
       {"", "", "15018"}},
  };
  for (const KeysCase& c : cases) {
    for (const bool slow : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (slow ? ", typed during a slow print" : ""));
      driver->frame->activateWindow();
      ASSERT_TRUE(waitForActive(driver->frame));
      driver->phraseField()->clear();
      driver->bannerEdit()->setPlainText(QString::fromStdString(text));
      c.focus->setFocus();
      if (slow) {
        SlowPrinter device(pipe);
        const KeysDone before = done();
        bool heldWhileWaiting = false;
        // Typed from the loop in which the print waits, as soon as it does.
        QTimer::singleShot(0, driver->frame, [&] {
          Keyboard::press(c.keys);
          heldWhileWaiting = !device.done && done() == before;
        });
        driver->pressPrint();
        EXPECT_EQ(device.received().size(), sentSize);
        EXPECT_TRUE(heldWhileWaiting);
      } else {
        Keyboard::press(c.keys);
      }
      EXPECT_TRUE(waitFor([&] { return done() == c.expected; })) << done();
      EXPECT_TRUE(waitFor(pointerTaken));  // once the last kept key has gone on
    }
  }
}

// Keys typed while a print waits on a device that then fails go on once the user has answered
// the error box, not into the window under it, and in the window they were typed into: a
// window manager may leave no window active once the box has gone, where a mnemonic or a menu
// letter would otherwise be typed as text.
TEST_F(OrvanePrintTest, KeysTypedWhileAPrintFailsActOnceTheErrorBoxIsAnswered) {
  const std::string pipe = printerPipe("failing");
  const std::string text(30000, 'x');
  struct Case {
    const char* name;
    std::vector<Keyboard::Keys> keys;
    KeysDone expected;
  };
  const Case cases[] = {
      {"letters", {"Hi"}, {"Hi", text, "15017"}},
      {"Generate's mnemonic", {"Hi", Qt::ALT | Qt::Key_G}, {"Hi", hiBanner + text, "15017"}},
      {"Tab, the menu key, then Cut all's letter", {Qt::Key_Tab, Qt::Key_Menu, "u"},
       {"", "", "15018"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    showFresh(text);
    driver->phraseField()->setFocus();
    SlowPrinter failing(pipe, true);
    QTimer::singleShot(0, driver->frame, [&] {
      Keyboard::press(c.keys);
      failing.goAway();
    });
    std::vector<bool> unchangedUnderBox;
    ModalAnswer::eachDuring([this] { driver->pressPrint(); }, [&](QWidget& modal) {
      auto* box = qobject_cast<QMessageBox*>(&modal);
      if (box == nullptr || !box->isVisible())
        return;
      unchangedUnderBox.push_back(driver->phraseField()->text().isEmpty() &&
                                  driver->result() == text);
      box->button(QMessageBox::Ok)->click();
      QApplication::setActiveWindow(nullptr);  // as the window manager leaves it
    });
    EXPECT_EQ(unchangedUnderBox, std::vector<bool>{true});
    EXPECT_TRUE(waitFor([&] { return done() == c.expected; })) << done();
    EXPECT_TRUE(waitFor(pointerTaken));
  }
}

// Keys typed through the end of a wait, as a quick typist does, go on behind those kept during
// it: every key acts once, in the order typed.
TEST_F(OrvanePrintTest, KeysTypedThroughTheEndOfAWaitActInTheOrderTyped) {
  const std::string pipe = printerPipe("slow");
  driver->bannerEdit()->setPlainText(QString(30000, '*'));
  driver->frame->activateWindow();
  ASSERT_TRUE(waitForActive(driver->frame));
  driver->phraseField()->setFocus();
  std::string letters;
  while (letters.size() < 200)
    letters += static_cast<char>('a' + letters.size() % 26);
  std::size_t typed = 0;
  const auto typeNext = [&] { Keyboard::press({letters.substr(typed++, 1).c_str()}); };
  // Half while the print waits; the rest one in each pass of the event loop from the moment it
  // is done, while the kept keys go on.
  QTimer::singleShot(0, driver->frame, [&] {
    while (typed < letters.size() / 2)
      typeNext();
  });
  QTimer typing;
  QObject::connect(&typing, &QTimer::timeout, [&] {
    if (typed < letters.size())
      typeNext();
  });
  {
    SlowPrinter device(pipe);
    driver->pressPrint();
    typing.start(0);
  }
  const KeysDone expected{letters, std::string(30000, '*'), "15017"};
  EXPECT_TRUE(waitFor([&] { return done() == expected; })) << done().phrase;
}

// Keys kept during a wait act in the window they were typed into, as typed, even where the user
// has given the keyboard to another window or another program before the device is done: they
// wait, and act once their window is active again. A mnemonic presses its button there, and the
// menu key opens the pop-up menu in which the next letter chooses; neither turns into a letter.
TEST_F(OrvanePrintTest, KeptKeysActInTheirWindowOnceItHasTheKeyboardAgain) {
  const std::string pipe = printerPipe("slow");
  const std::string text(30000, '*');
  const KeysCase cases[] = {
      {"Generate's mnemonic after letters", driver->phraseField(), {"abc", Qt::ALT | Qt::Key_G},
       {"abc", buildBannerText("abc") + text, "15017"}},
      {"the menu key, then Flush's letter", driver->bannerEdit(), {Qt::Key_Menu, "f"},
       {"", "", "15018"}},
  };
  QWidget elsewhere;  // it takes none of the keys
  for (const KeysCase& c : cases) {
    for (const bool programLeft : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (programLeft ? ", the keyboard in another program"
                                                      : ", the keyboard in another window"));
      showFresh(text);
      c.focus->setFocus();
      const KeysDone before = done();
      {
        SlowPrinter device(pipe);
        QTimer::singleShot(0, driver->frame, [&] {
          Keyboard::press(c.keys);
          elsewhere.show();
          elsewhere.activateWindow();
          EXPECT_TRUE(waitForActive(&elsewhere));
          if (programLeft)
            elsewhere.hide();  // and none of the program's windows has the keyboard
        });
        driver->pressPrint();
      }
      EXPECT_EQ(QApplication::activeWindow(), programLeft ? nullptr : &elsewhere);
      // As many passes of the event loop as the kept keys need to go on where nothing stops them.
      for (int pass = 0; pass < 100; ++pass)
        QCoreApplication::processEvents();
      EXPECT_EQ(driver->phraseField()->text().toStdString(), before.phrase);
      EXPECT_TRUE(driver->result() == before.result);
      EXPECT_EQ(ContextMenu::shown(), nullptr);

      elsewhere.hide();
      driver->frame->activateWindow();
      EXPECT_TRUE(waitFor([&] { return done() == c.expected; })) << done();
      EXPECT_TRUE(waitFor(pointerTaken));
    }
  }
}

// An accent typed with a dead key during a wait joins the letter after it in the control that
// the keys before it have taken the keyboard to, as without a wait, also where the keyboard was
// on a button, which takes no text, when it was typed.
TEST_F(OrvanePrintTest, AnAccentTypedDuringAWaitJoinsItsLetterWhereTheKeysGo) {
  const std::string pipe = printerPipe("slow");
  const std::string text(30000, '*');
  // From the Print button, which has the keyboard once Print... is pressed by keyboard, two
  // Tabs lead to the phrase field.
  const std::vector<Keyboard::Keys> keys = {Qt::Key_Tab, Qt::Key_Tab,       Qt::CTRL | Qt::Key_A,
                                            Qt::Key_Dead_Acute, "e", Qt::Key_Dead_Grave, "a",
                                            "Z"};
  const KeysDone expected{"\u00e9\u00e0Z", text, "15017"};
  for (const bool slow : {false, true}) {
    SCOPED_TRACE(slow ? "typed during a slow print" : "typed without a wait");
    showFresh(text);
    driver->phraseField()->setText("Hi");
    driver->button("15025")->setFocus();
    if (slow) {
      SlowPrinter device(pipe);
      QTimer::singleShot(0, driver->frame, [&] { Keyboard::press(keys); });
      driver->pressPrint();
    } else {
      Keyboard::press(keys);
    }
    EXPECT_TRUE(waitFor([&] { return done() == expected; })) << done();
    EXPECT_TRUE(waitFor(pointerTaken));
  }
}

// A click during a wait is refused as a modal window refuses it: it moves no keyboard focus,
// and the next key goes where the keyboard was.
TEST_F(OrvanePrintTest, AClickDuringAWaitLeavesTheKeyboardWhereItWas) {
  const std::string pipe = printerPipe("slow");
  const std::string text(30000, '*');
  struct Case {
    const char* name;
    QWidget* focus;
    QWidget* clicked;
    KeysDone expected;
  };
  const Case cases[] = {
      {"the phrase field has the keyboard", driver->phraseField(), driver->resultArea(),
       {"q", text, "15017"}},
      {"the result field has the keyboard", driver->bannerEdit(), driver->phraseField(),
       {"", "q" + text, "15018"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    showFresh(text);
    c.focus->setFocus();
    SlowPrinter device(pipe);
    QTimer::singleShot(0, driver->frame, [&] {
      QWindow* window = driver->frame->windowHandle();
      QTest::mouseClick(window, Qt::LeftButton, {},
                        window->mapFromGlobal(c.clicked->mapToGlobal(QPoint(5, 5))));
      Keyboard::press({"q"});
    });
    driver->pressPrint();
    EXPECT_EQ(device.received().size(), text.size() + 3);
    EXPECT_TRUE(waitFor([&] { return done() == c.expected; })) << done();
    EXPECT_TRUE(waitFor(pointerTaken));
  }
}

// A request to close the window during a wait acts as it would have without the wait: after
// keys that open a dialog, it comes while the dialog stands, and is refused; before them, it
// closes the window, and they find it gone.
TEST_F(OrvanePrintTest, ACloseRequestDuringAWaitActsWhereItCameAmongTheKeys) {
  struct Case {
    const char* name;
    bool closeFirst;
  };
  // The close that is carried out comes last, since it ends the window.
  const Case cases[] = {{"keys that open a dialog, then a close", false},
                        {"a close, then keys that would open a dialog", true}};
  const std::string pipe = printerPipe("slow");
  driver->bannerEdit()->setPlainText(QString(30000, '*'));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    driver->frame->show();
    driver->frame->activateWindow();
    ASSERT_TRUE(waitForActive(driver->frame));
    driver->phraseField()->setFocus();
    FileDialogAnswer::Seen seen;
    bool answered = false;
    FileDialogAnswer::whenShown(
        seen,
        [&](QFileDialog& dialog) {
          QTest::keyClick(&dialog, Qt::Key_Escape);
          answered = true;
        },
        driver->frame);
    const QPointer<QWidget> frame(driver->frame);
    {
      SlowPrinter device(pipe);
      QTimer::singleShot(0, driver->frame, [&] {
        if (c.closeFirst)
          frame->windowHandle()->close();
        Keyboard::press({Qt::Key_Tab, Qt::Key_Menu, "s"});
        if (!c.closeFirst)
          frame->windowHandle()->close();
      });
      driver->pressPrint();
    }
    const auto open = [&] { return frame && frame->isVisible(); };
    EXPECT_TRUE(waitFor([&] { return answered || !open(); }));
    EXPECT_TRUE(waitFor(pointerTaken));  // once every kept key and the close have acted
    EXPECT_EQ(answered, !c.closeFirst);
    EXPECT_EQ(open(), !c.closeFirst);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}
} // namespace
