#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "ExpectedBanners.h"
#include "ICurrentApplication.h"
#include "OrvaneDriver.h"
#include "StartUp.h"
#include "Typing.h"

// Each case runs the program's start-up in a child process of its own, as the program runs it,
// with the resource modules of this test's own directory present or taken away.
namespace {

const std::string moduleDirectory = STARTUP_TEST_DIRECTORY;

// Takes a module away from the program's directory, leaving nothing, a scrambled copy or a
// pipe in its place, and puts it back.
class ModuleAway {
public:
  enum InPlace { nothing, scrambledCopy, pipe };

  explicit ModuleAway(const char* name, InPlace inPlace = nothing)
      : path(moduleDirectory + "/" + name + ".rcc"), awayPath(path + ".away") {
    // A death test's child runs the test again, with the module already away.
    if (exists(awayPath))
      return;
    std::rename(path.c_str(), awayPath.c_str());
    if (inPlace == scrambledCopy)
      writeScrambledCopy();
    if (inPlace == pipe)
      ::mkfifo(path.c_str(), 0600);
  }
  ~ModuleAway() { putBack(); }
  void putBack() const {
    if (!exists(awayPath))
      return;
    std::remove(path.c_str());
    std::rename(awayPath.c_str(), path.c_str());
  }

private:
  static bool exists(const std::string& file) {
    struct stat status;
    return ::stat(file.c_str(), &status) == 0;
  }

  // The module with its resource tree, from the tree's offset in the header on, made noise.
  void writeScrambledCopy() const {
    std::ifstream original(awayPath, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(original)), std::istreambuf_iterator<char>());
    std::size_t tree = 0;
    for (int at = 8; at < 12; ++at)
      tree = tree << 8 | static_cast<unsigned char>(bytes.at(at));
    std::minstd_rand noise(8);
    for (std::size_t at = tree; at < bytes.size(); ++at)
      bytes[at] = static_cast<char>(noise());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  const std::string path, awayPath;
};

int runOrvo() {
  char name[] = "orvo";
  char* argv[] = {name, nullptr};
  return orvoMain(1, argv);
}

// Answers the start-up failure box, which offers Retry and Cancel under an empty title, with
// `button` once it shows, after `beforeAnswer`.
void answerFailureBox(QMessageBox::StandardButton button, std::function<void()> beforeAnswer = {}) {
  QTimer::singleShot(0, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      answerFailureBox(button, beforeAnswer);
      return;
    }
    const bool retryOffered = box->button(QMessageBox::Retry) && box->button(QMessageBox::Cancel) &&
                              !box->button(QMessageBox::Ok);
    if (!retryOffered || !box->windowTitle().isEmpty())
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

// A module that is missing, damaged or a pipe cannot be loaded, and nothing waits for it.
class UnloadableModuleTest : public StartUpTest,
                             public testing::WithParamInterface<ModuleAway::InPlace> {};

TEST_P(UnloadableModuleTest, CancelOnTheMessageModuleEndsTheProgramAtOnce) {
  ModuleAway away("qkva_r3u", GetParam());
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

TEST_P(UnloadableModuleTest, TheBitmapModuleLeavesNoWindowAndTheLoopEnds) {
  ModuleAway away("qkorv", GetParam());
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

// Starts the program with the toolkit's own options, which must change nothing: the window
// shows on the usual platform, laid out left to right, and Exit ends the run with status 0.
[[noreturn]] void runWithToolkitOptions() {
  char name[] = "orvo", reverse[] = "-reverse", platform[] = "-platform", x[] = "x",
       display[] = "-display", elsewhere[] = ":99";
  char* argv[] = {name, reverse, platform, x, display, elsewhere, nullptr};
  // As the start-up does first; the application it makes can then carry the steps below.
  ICurrentApplication::current().setArgs(6, argv);
  bool asUsual = false;
  OrvaneDriver::whenShown([&](OrvaneDriver& driver) {
    asUsual = QGuiApplication::platformName() == "offscreen" &&
              driver.frame->layoutDirection() == Qt::LeftToRight;
    driver.pressExit();
  });
  const int status = orvoMain(6, argv);
  std::exit(asUsual ? status : 4);
}

TEST_F(StartUpTest, ArgumentsChangeNothing) {
  EXPECT_EXIT(runWithToolkitOptions(), testing::ExitedWithCode(0), "");
}

TEST_F(StartUpTest, WithoutADisplayOneLineSaysSoAndTheStatusIsOne) {
  // No display named, and one where no server listens.
  for (const char* display : {static_cast<const char*>(nullptr), ":65000"}) {
    SCOPED_TRACE(display == nullptr ? "DISPLAY not set" : display);
    EXPECT_EXIT(
        {
          setenv("QT_QPA_PLATFORM", "xcb", 1);
          unsetenv("WAYLAND_DISPLAY");
          if (display == nullptr)
            unsetenv("DISPLAY");
          else
            setenv("DISPLAY", display, 1);
          std::exit(runOrvo());
        },
        testing::ExitedWithCode(1),
        "^orvo needs a display, [^\n]* with \"xvfb-run -a orvo\"\\.\n$");
  }
}

std::string nameOf(const testing::TestParamInfo<ModuleAway::InPlace>& inPlace) {
  const char* const names[] = {"Missing", "Damaged", "Pipe"};
  return names[inPlace.param];
}

INSTANTIATE_TEST_SUITE_P(MissingDamagedOrAPipe, UnloadableModuleTest,
                         testing::Values(ModuleAway::nothing, ModuleAway::scrambledCopy,
                                         ModuleAway::pipe),
                         nameOf);

} // namespace
