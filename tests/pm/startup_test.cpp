#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ExpectedBanners.h"
#include "OrvaneDriver.h"
#include "StartUp.h"
#include "Typing.h"

// Each case runs the program's start-up in a child process of its own, as the program runs it,
// with the resource modules of this test's own directory present or taken away.
namespace {

const std::string moduleDirectory = STARTUP_TEST_DIRECTORY;

// Takes a module away from the program's directory, and puts it back.
class ModuleAway {
public:
  explicit ModuleAway(const char* name)
      : path(moduleDirectory + "/" + name + ".rcc"), awayPath(path + ".away") {
    std::rename(path.c_str(), awayPath.c_str());
  }
  ~ModuleAway() { putBack(); }
  void putBack() const { std::rename(awayPath.c_str(), path.c_str()); }

private:
  const std::string path, awayPath;
};

int runOrvo() {
  char name[] = "orvo";
  char* argv[] = {name, nullptr};
  return orvoMain(1, argv);
}

// Answers the start-up failure box with `button` once it shows, after `beforeAnswer`.
void answerFailureBox(QMessageBox::StandardButton button, std::function<void()> beforeAnswer = {}) {
  QTimer::singleShot(0, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      answerFailureBox(button, beforeAnswer);
      return;
    }
    const bool retryOffered = box->button(QMessageBox::Retry) && box->button(QMessageBox::Cancel) &&
                              !box->button(QMessageBox::Ok);
    if (!retryOffered)
      std::_Exit(5);
    if (beforeAnswer)
      beforeAnswer();
    box->button(button)->click();
  });
}

// The child's own application, so that timers can be set before the program starts.
void makeApplication() {
  static int argc = 1;
  static char name[] = "orvo";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

class StartUpTest : public testing::Test {
protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(StartUpTest, ClosingTheWindowEndsTheRunWithStatusZero) {
  EXPECT_EXIT(
      {
        makeApplication();
        bool shown = false;
        OrvaneDriver::whenShown([&](OrvaneDriver& driver) {
          shown = true;
          driver.pressExit();
        });
        const int status = runOrvo();
        std::exit(shown && OrvaneDriver::shownWindow() == nullptr ? status : 4);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(StartUpTest, CancelOnAMissingMessageModuleEndsTheProgramAtOnce) {
  ModuleAway away("qkva_r3u");
  EXPECT_EXIT(
      {
        makeApplication();
        answerFailureBox(QMessageBox::Cancel);
        runOrvo();
        std::_Exit(3); // Cancel must end the program inside the start-up.
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(StartUpTest, RetryWithTheMessageModuleBackOpensTheWindow) {
  ModuleAway away("qkva_r3u");
  EXPECT_EXIT(
      {
        makeApplication();
        answerFailureBox(QMessageBox::Retry, [&away] { away.putBack(); });
        bool shown = false;
        OrvaneDriver::whenShown([&](OrvaneDriver& driver) {
          shown = true;
          driver.pressExit();
        });
        const int status = runOrvo();
        std::exit(shown ? status : 4);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(StartUpTest, MissingBitmapModuleLeavesNoWindowAndTheLoopEnds) {
  ModuleAway away("qkorv");
  EXPECT_EXIT(
      {
        makeApplication();
        // Nothing may show: neither the window nor a box.
        QTimer* watch = new QTimer;
        QObject::connect(watch, &QTimer::timeout, [] {
          if (OrvaneDriver::shownWindow() != nullptr || QApplication::activeModalWidget() != nullptr)
            std::_Exit(5);
        });
        watch->start(1);
        std::exit(runOrvo());
      },
      testing::ExitedWithCode(0), "");
}

// Without the system's code page 437 converter, text that needs it fails as an action does;
// ASCII needs no conversion, so the window and its banners work and a failure box can show.
class WithoutConverterTest : public StartUpTest {
protected:
  // In the child only, before its first conversion.
  static void dropTheConverter() { setenv("GCONV_PATH", GCONV_WITHOUT_CP437, 1); }
};

TEST_F(WithoutConverterTest, GenerateDropsAPhraseThatNeedsTheConverter) {
  EXPECT_EXIT(
      {
        dropTheConverter();
        makeApplication();
        std::string accented;
        std::string plain;
        OrvaneDriver::whenShown([&](OrvaneDriver& driver) {
          typeCharacters(driver.phraseField(), QString::fromUtf8("Café"));
          driver.pressGenerate();
          accented = driver.result();
          driver.typePhrase("Hi");
          driver.pressGenerate();
          plain = driver.result();
          driver.pressExit();
        });
        const int status = runOrvo();
        std::exit(accented.empty() && plain == hiBanner ? status : 4);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(WithoutConverterTest, AMissingMessageModuleIsStillShown) {
  ModuleAway away("qkva_r3u");
  EXPECT_EXIT(
      {
        dropTheConverter();
        makeApplication();
        answerFailureBox(QMessageBox::Cancel);
        runOrvo();
        std::_Exit(3);
      },
      testing::ExitedWithCode(0), "");
}

} // namespace
