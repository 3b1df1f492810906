#include <gtest/gtest.h>

#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <regex>
#include <string>

#include "ContextMenu.h"
#include "ErrorBoxes.h"
#include "ExpectedBanners.h"
#include "FileDialogAnswer.h"
#include "ModalAnswer.h"
#include "OrvaneWindowFixture.h"

namespace {
// The "Hi" banner as a file holds it, each line end as CR LF.
const std::string hiBannerSaved = std::regex_replace(hiBanner, std::regex("\n"), "\r\n");

// The main window with a directory of its own for the files it saves and adds.
class OrvaneFileTest : public OrvaneWindowFixture {
protected:
  using Act = FileDialogAnswer::Act;

  std::string path(const char* name) const { return directory.filePath(name).toStdString(); }
  bool exists(const char* name) const { return QFile::exists(directory.filePath(name)); }

  std::string contents(const char* name) const {
    QFile file(directory.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll().toStdString();
  }
  void write(const char* name, const std::string& bytes) const {
    QFile file(directory.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }

  // Types the file's full name over the proposed one and presses Return; a save over a file
  // that exists is confirmed.
  Act choose(const char* name) {
    return [this, name](QFileDialog& dialog) {
      if (dialog.acceptMode() == QFileDialog::AcceptSave && exists(name))
        ModalAnswer::whenShown<QMessageBox>(
            [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, driver->frame);
      FileDialogAnswer::type(dialog, QString::fromStdString(path(name)));
    };
  }

  // Notes what the next file dialog shows, then does `act` there; the watch ends with the window.
  void whenDialogShown(Act act) { FileDialogAnswer::whenShown(seen, act, driver->frame); }

  void chooseInOptionsMenu(const QString& item) {
    QMenu* menu = driver->openOptionsMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(ContextMenu::choose(menu, item), nullptr);
  }
  void saveWithMenu(Act act) {
    whenDialogShown(act);
    chooseInOptionsMenu("&Save as...");
  }
  void saveWithButton(Act act) {
    whenDialogShown(act);
    QTest::mouseClick(driver->button("15024"), Qt::LeftButton);
  }
  void addFile(Act act) {
    whenDialogShown(act);
    chooseInOptionsMenu("&Add file...");
  }

  void setResult(const char* text, int cursor) {
    driver->bannerEdit()->setPlainText(text);
    QTextCursor at = driver->bannerEdit()->textCursor();
    at.setPosition(cursor);
    driver->bannerEdit()->setTextCursor(at);
  }

  QTemporaryDir directory;
  FileDialogAnswer::Seen seen;
};

// The two ways to save, each tried on a window that has not saved yet.
class OrvaneSaveWayTest : public OrvaneFileTest, public testing::WithParamInterface<bool> {
protected:
  void save(Act act) { GetParam() ? saveWithMenu(act) : saveWithButton(act); }
};

TEST_P(OrvaneSaveWayTest, ShowsTheSaveDialogAndProposesTheFileConfirmedLast) {
  driver->bannerEdit()->setPlainText("Hi");
  save(FileDialogAnswer::cancel);
  EXPECT_EQ(seen.title, "Save banner to file...");
  EXPECT_EQ(seen.okText, "Save banner");
  EXPECT_EQ(seen.mode, QFileDialog::AcceptSave);
  EXPECT_EQ(seen.typedName, "MyBanner.txt");
  EXPECT_EQ(driver->result(), "Hi");

  // A cancelled dialog keeps its proposal, and OK still works afterwards.
  save(choose("first.txt"));
  EXPECT_EQ(seen.mode, QFileDialog::AcceptSave);
  EXPECT_EQ(seen.typedName, "MyBanner.txt");
  EXPECT_EQ(contents("first.txt"), "Hi\x1A");

  save(FileDialogAnswer::cancel);
  EXPECT_EQ(seen.proposed.toStdString(), path("first.txt"));
}

INSTANTIATE_TEST_SUITE_P(MenuAndButton, OrvaneSaveWayTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& way) {
                           return way.param ? "OptionsMenu" : "ToolBarButton";
                         });

TEST_F(OrvaneFileTest, SaveWritesTheTextWithCrLfLineEndsAndOneEndOfFileMark) {
  struct Case {
    const char* name;
    std::function<void()> fill;
    std::string saved;
  };
  const Case cases[] = {
      {"two lines", [this] { setResult("ab\nc", 0); }, "ab\r\nc\x1A"},
      {"ending in a line break", [this] { setResult("ab\n", 0); }, "ab\r\n\x1A"},
      {"a banner",
       [this] {
         driver->typePhrase("Hi");
         driver->pressGenerate();
       },
       hiBannerSaved + "\x1A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    driver->bannerEdit()->clear();
    c.fill();
    saveWithButton(choose(c.name));
    EXPECT_EQ(contents(c.name), c.saved);
  }
}

TEST_F(OrvaneFileTest, SavingTwiceToOneFileLeavesOneCopy) {
  setResult("ab\nc", 0);
  saveWithButton(choose("twice.txt"));
  saveWithMenu(choose("twice.txt"));
  EXPECT_EQ(contents("twice.txt"), "ab\r\nc\x1A");
}

TEST_F(OrvaneFileTest, SavingAnEmptyFieldWritesNoFile) {
  saveWithButton(choose("new.txt"));
  EXPECT_FALSE(exists("new.txt"));

  write("old.txt", "old\x1A");
  saveWithMenu(choose("old.txt"));
  EXPECT_EQ(contents("old.txt"), "old\x1A");
}

TEST_F(OrvaneFileTest, AddFileShowsTheOpenDialogAndCancelChangesNothing) {
  setResult("keep", 2);
  addFile(FileDialogAnswer::cancel);
  EXPECT_EQ(seen.title, "Import a file into the banner...");
  EXPECT_EQ(seen.okText, "Open");
  EXPECT_EQ(seen.mode, QFileDialog::AcceptOpen);
  EXPECT_EQ(seen.typedName, "");
  EXPECT_EQ(driver->result(), "keep");
  EXPECT_EQ(driver->bannerEdit()->textCursor().position(), 2);
}

TEST_F(OrvaneFileTest, AddingASavedFileInsertsExactlyTheSavedTextAtTheCursor) {
  driver->typePhrase("Hi");
  driver->pressGenerate();
  saveWithButton(choose("banner.txt"));

  setResult("keep\nme", 5);
  addFile(choose("banner.txt"));
  EXPECT_EQ(driver->result(), "keep\n" + hiBanner + "me");
  EXPECT_EQ(driver->bannerEdit()->textCursor().position(), 5 + static_cast<int>(hiBanner.size()));
}

TEST_F(OrvaneFileTest, AddingAFileLeavesOutItsLastByte) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string result;
    int cursor;
  };
  const Case cases[] = {
      {"no end mark", "abc", "keabep", 4},
      {"line ends", "a\r\nb\nc!", "kea\nb\ncep", 7},
      {"one byte", "x", "keep", 2},
      {"empty", "", "keep", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.name, c.bytes);
    setResult("keep", 2);
    addFile(choose(c.name));
    EXPECT_EQ(driver->result(), c.result);
    EXPECT_EQ(driver->bannerEdit()->textCursor().position(), c.cursor);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // no message
  }
}

// Files may grow to `bytes` only while the object lives; a write past that fails with EFBIG
// instead of ending the process, as a full disk makes it fail.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limited = previous;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
  }

private:
  rlimit previous;
  void (*previousHandler)(int);
};

ErrorBoxes::Seen savingError(const std::string& path, int error) {
  return {"Orvane saving error",
          QString("The file %1 cannot be saved: %2.").arg(QString::fromStdString(path),
                                                          qt_error_string(error)),
          QMessageBox::Ok, QMessageBox::Critical};
}

TEST_F(OrvaneFileTest, ASaveThatRunsOutOfRoomKeepsTheOldFileAndSaysSo) {
  struct Case {
    const char* name;
    std::function<void()> fill;
  };
  const Case cases[] = {
      {"small.txt",
       [this] {
         driver->typePhrase("Hi");
         driver->pressGenerate();
       }},
      {"large.txt", [this] { setResult(std::string(65535, 'x').c_str(), 0); }},
  };
  const std::string old(200, 'o');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.name, old);
    driver->bannerEdit()->clear();
    c.fill();
    std::vector<ErrorBoxes::Seen> boxes;
    {
      const FileSizeLimit full(100);
      boxes = ErrorBoxes::answeredDuring([&] { saveWithButton(choose(c.name)); });
    }
    EXPECT_EQ(boxes, std::vector<ErrorBoxes::Seen>{savingError(path(c.name), EFBIG)});
    EXPECT_EQ(contents(c.name), old);
    EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files).size(), 1) << "a temporary file left";
    QFile::remove(directory.filePath(c.name));
  }
}

TEST_F(OrvaneFileTest, SavingOntoAPipeALinkOrADeviceKeepsItWhatItIs) {
  struct stat status;
  const std::string pipe = path("pipe"), linked = path("linked"), device = path("device");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  write("linked", "an older and longer text");
  ASSERT_EQ(::link(linked.c_str(), path("other name").c_str()), 0);
  // A node of the null device, where the test may make one and the file system lets it work.
  const bool haveDevice = ::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0 &&
                          ::close(::open(device.c_str(), O_WRONLY)) == 0;

  setResult("Hi", 0);
  for (const char* name : {"pipe", "linked", "device"}) {
    if (std::string(name) == "device" && !haveDevice)
      continue;
    SCOPED_TRACE(name);
    EXPECT_EQ(ErrorBoxes::answeredDuring([&] { saveWithButton(choose(name)); }),
              std::vector<ErrorBoxes::Seen>{});
  }
  char sent[16] = {};
  EXPECT_EQ(::read(reader, sent, sizeof sent), 3);
  EXPECT_EQ(std::string(sent), "Hi\x1A");
  ::close(reader);
  ASSERT_EQ(::stat(pipe.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  EXPECT_EQ(contents("other name"), "Hi\x1A");
  ASSERT_EQ(::stat(linked.c_str(), &status), 0);
  EXPECT_EQ(status.st_nlink, 2u);
  if (haveDevice) {
    ASSERT_EQ(::stat(device.c_str(), &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
  }

  // A pipe that nobody reads is not waited for.
  EXPECT_EQ(ErrorBoxes::answeredDuring([&] { saveWithButton(choose("pipe")); }),
            std::vector<ErrorBoxes::Seen>{savingError(pipe, ENXIO)});
  ASSERT_EQ(::stat(pipe.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(OrvaneFileTest, AddFileTakesOnlyARegularFileWhoseTextFits) {
  ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
  std::string lineEnds;
  for (int n = 0; n < 65531; ++n)  // the room left beside "keep", each one character
    lineEnds += "\r\n";
  write("just fits", lineEnds + "\x1A");
  write("too long", std::string(65532, 'x') + "\x1A");
  struct Case {
    std::string path;
    std::size_t added;
  };
  const Case cases[] = {
      {path("pipe"), 0},      // waits for no writer
      {"/dev/zero", 0},       // never ends
      {path("too long"), 0},  // refused before it is all read
      {path("just fits"), 65531},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    setResult("keep", 4);
    std::vector<ErrorBoxes::Seen> boxes = ErrorBoxes::answeredDuring([&] {
      addFile([&c](QFileDialog& dialog) {
        FileDialogAnswer::type(dialog, QString::fromStdString(c.path));
      });
    });
    EXPECT_EQ(boxes, std::vector<ErrorBoxes::Seen>{});
    EXPECT_EQ(driver->result().size(), 4 + c.added);
    EXPECT_EQ(driver->result().substr(0, 4), "keep");
  }
}
} // namespace
