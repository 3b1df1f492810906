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
#include <sys/xattr.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <string>

#include "ContextMenu.h"
#include "ErrorBoxes.h"
#include "ExpectedBanners.h"
#include "FileDialogAnswer.h"
#include "ModalAnswer.h"
#include "OrvaneWindowFixture.h"
#include "SmallDisk.h"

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
  Act choose(const char* name) { return chooseAt(path(name)); }
  Act chooseAt(const std::string& fullName) {
    return [this, fullName](QFileDialog& dialog) {
      const QString name = QString::fromStdString(fullName);
      if (dialog.acceptMode() == QFileDialog::AcceptSave && QFile::exists(name))
        ModalAnswer::whenShown<QMessageBox>(
            [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, driver->frame);
      FileDialogAnswer::type(dialog, name);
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

std::string contentsAt(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(unreadable)";
}

void writeAt(const std::string& path, const std::string& bytes) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path;
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

constexpr uid_t nobody = 65534;
constexpr gid_t nogroup = 65534;

// Root acting as another user for the life of the object: a save then has that user's rights.
class ActingAs {
public:
  ActingAs(uid_t user, gid_t group) {
    EXPECT_EQ(::setegid(group), 0);
    EXPECT_EQ(::seteuid(user), 0);
  }
  ~ActingAs() {
    EXPECT_EQ(::seteuid(0), 0);
    EXPECT_EQ(::setegid(0), 0);
  }
};

TEST_F(OrvaneFileTest, ASaveThatRunsOutOfRoomLeavesTheOldContentsOfAnyFile) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root, to mount a small file system and to save as another user";
  const SmallDisk disk("64k");
  if (!disk.isMounted())
    GTEST_SKIP() << "no tmpfs may be mounted here: " << std::strerror(errno);
  struct Case {
    const char* name;
    std::string file;
    std::string otherName;  // a second link to it, if any
    bool asItsOwner;        // saved by nobody, its owner, rather than by root
  };
  ASSERT_EQ(::mkdir(disk.path("locked").c_str(), 0755), 0);  // root's: nobody adds no file
  const Case cases[] = {
      {"one name, in a directory that its owner may not write to", disk.path("locked/mine.txt"),
       "", true},
      {"two names", disk.path("linked.txt"), disk.path("other name.txt"), false},
      {"another user's file", disk.path("theirs.txt"), "", false},
  };
  const std::string old = std::string(6000, 'o') + "\x1A";
  for (const Case& c : cases) {
    writeAt(c.file, old);
    if (c.otherName.empty()) {
      ASSERT_EQ(::chown(c.file.c_str(), nobody, nogroup), 0);
    } else {
      ASSERT_EQ(::link(c.file.c_str(), c.otherName.c_str()), 0);
    }
  }
  disk.fillLeaving(4096);
  setResult(std::string(20000, 'x').c_str(), 0);
  const QStringList before = QDir(QString::fromStdString(disk.path(""))).entryList(QDir::AllEntries);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ErrorBoxes::Seen> boxes;
    {
      std::optional<ActingAs> owner;
      if (c.asItsOwner)
        owner.emplace(nobody, nogroup);
      boxes = ErrorBoxes::answeredDuring([&] { saveWithButton(chooseAt(c.file)); });
    }
    EXPECT_EQ(boxes, std::vector<ErrorBoxes::Seen>{savingError(c.file, ENOSPC)});
    EXPECT_EQ(contentsAt(c.file), old);
    if (!c.otherName.empty()) {
      EXPECT_EQ(contentsAt(c.otherName), old);
    }
  }
  EXPECT_EQ(QDir(QString::fromStdString(disk.path(""))).entryList(QDir::AllEntries), before);
  EXPECT_EQ(QDir(QString::fromStdString(disk.path("locked"))).entryList(QDir::Files),
            QStringList{"mine.txt"});
}

// What a file is, apart from its contents: owner, group, permissions, names, access list and
// extended attributes.
struct FileLook {
  uid_t owner;
  gid_t group;
  mode_t mode;
  nlink_t links;
  std::map<std::string, std::string> attributes;

  static FileLook of(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    FileLook look{status.st_uid, status.st_gid, status.st_mode, status.st_nlink, {}};
    char names[4096];
    const ssize_t length = ::listxattr(path.c_str(), names, sizeof names);
    for (ssize_t at = 0; at < length; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
      char value[4096];
      const ssize_t size = ::getxattr(path.c_str(), names + at, value, sizeof value);
      look.attributes[names + at] = std::string(value, static_cast<std::size_t>(std::max<ssize_t>(size, 0)));
    }
    return look;
  }
  bool operator==(const FileLook& other) const {
    return owner == other.owner && group == other.group && mode == other.mode &&
           links == other.links && attributes == other.attributes;
  }
  friend std::ostream& operator<<(std::ostream& out, const FileLook& look) {
    out << look.owner << ':' << look.group << " mode " << std::oct << look.mode << std::dec
        << ", " << look.links << " link(s)";
    for (const auto& [name, value] : look.attributes)
      out << ", " << name << " (" << value.size() << " bytes)";
    return out;
  }
};

// An access list as the file system stores it: the owner and the group may read and write,
// and so may the user nobody; others may read.
std::string accessListWithNobody() {
  const auto entry = [](std::uint16_t tag, std::uint16_t permissions, std::uint32_t id) {
    std::string bytes(8, '\0');
    std::memcpy(&bytes[0], &tag, 2);
    std::memcpy(&bytes[2], &permissions, 2);
    std::memcpy(&bytes[4], &id, 4);
    return bytes;
  };
  const std::uint32_t version = 2, anyone = 0xFFFFFFFF;
  std::string list(reinterpret_cast<const char*>(&version), 4);
  return list + entry(0x01, 6, anyone) + entry(0x02, 6, nobody) + entry(0x04, 6, anyone) +
         entry(0x10, 6, anyone) + entry(0x20, 4, anyone);
}

TEST_F(OrvaneFileTest, SavingOverAFileKeepsWhatTheFileIs) {
  const std::string probe = path("probe");
  writeAt(probe, "");
  const std::string acl = accessListWithNobody();
  if (::setxattr(probe.c_str(), "user.probe", "1", 1, 0) != 0 ||
      ::setxattr(probe.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
    GTEST_SKIP() << "the file system here keeps no access lists or user attributes: "
                 << std::strerror(errno);
  QFile::remove(QString::fromStdString(probe));
  struct Case {
    const char* name;
    std::function<int(const char*)> dress;
  };
  const Case cases[] = {
      {"the user's own, mode 640", [](const char* file) { return ::chmod(file, 0640); }},
      {"another group, mode 664",
       [](const char* file) { return ::chown(file, -1, nogroup) | ::chmod(file, 0664); }},
      {"an access list entry",
       [&acl](const char* file) {
         return ::setxattr(file, "system.posix_acl_access", acl.data(), acl.size(), 0);
       }},
      {"an extended attribute",
       [](const char* file) { return ::setxattr(file, "user.note", "kept", 4, 0); }},
      {"the set-group-id bit", [](const char* file) { return ::chmod(file, 02644); }},
  };
  setResult("Hi", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.name, "an older and longer text");
    ASSERT_EQ(c.dress(path(c.name).c_str()), 0) << std::strerror(errno);
    const FileLook before = FileLook::of(path(c.name));
    EXPECT_EQ(ErrorBoxes::answeredDuring([&] { saveWithButton(choose(c.name)); }),
              std::vector<ErrorBoxes::Seen>{});
    EXPECT_EQ(contents(c.name), "Hi\x1A");
    EXPECT_EQ(FileLook::of(path(c.name)), before);
  }
}

TEST_F(OrvaneFileTest, AFileNameIsShownAsItStandsInTheErrorBox) {
  setResult("Hi", 0);
  // Each file's directory is missing.
  for (const char* name : {"no%2dir%1/x%1%2.txt", "日本€/日本€.txt"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    EXPECT_EQ(ErrorBoxes::answeredDuring([&] { saveWithButton(chooseAt(file)); }),
              std::vector<ErrorBoxes::Seen>{savingError(file, ENOENT)});
  }
}

TEST_F(OrvaneFileTest, AFileNameBeyondCodePage437IsSavedToAsItStands) {
  setResult("Hi", 0);
  saveWithButton(choose("日本€.txt"));
  EXPECT_EQ(contents("日本€.txt"), "Hi\x1A");
  EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files), QStringList{"日本€.txt"});
}
} // namespace
