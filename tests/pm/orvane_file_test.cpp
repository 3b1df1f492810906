#include <gtest/gtest.h>

#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <string>

#include "CacheFolder.h"
#include "ContextMenu.h"
#include "ErrorBoxes.h"
#include "ExpectedBanners.h"
#include "FileDialogAnswer.h"
#include "FileSizeLimit.h"
#include "ModalAnswer.h"
#include "OrvaneWindowFixture.h"
#include "PrivateMounts.h"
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
  CacheFolder cache;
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

// Everything in a folder, hidden files too.
QStringList entriesOf(const std::string& folder) {
  return QDir(QString::fromStdString(folder))
      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

ErrorBoxes::Seen savingError(const std::string& path, const QString& reason) {
  return {"Orvane saving error",
          QString("The file %1 cannot be saved: %2.").arg(QString::fromStdString(path), reason),
          QMessageBox::Ok, QMessageBox::Critical};
}

ErrorBoxes::Seen savingError(const std::string& path, int error) {
  return savingError(path, qt_error_string(error));
}

// As with `ulimit -f 8`, which the program's own settings stay within.
TEST_F(OrvaneFileTest, ASavePastTheFileSizeLimitKeepsTheOldFileAndSaysSo) {
  constexpr rlim_t limit = 8192;
  struct Case {
    const char* name;
    std::string old;        // none: no such file
    const char* otherName;  // a second link, so that it is written in place
    const char* text;
    QString reason;
  };
  const QString tooLarge = qt_error_string(EFBIG);
  const std::string large(22000, 'x'), small(200, 'o'), past(limit + 1, 'o');
  const Case cases[] = {
      {"new.txt", "", nullptr, large.c_str(), tooLarge},
      {"replaced.txt", small, nullptr, large.c_str(), tooLarge},
      {"in place.txt", small, "other name.txt", large.c_str(), tooLarge},
      {"copy too large.txt", past, "other name.txt", "Hi",
       QString("No copy of its old contents could be made beside it (%1) or in %2 (%1)")
           .arg(tooLarge, QString::fromStdString(cache.path()))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.old.empty())
      write(c.name, c.old);
    if (c.otherName != nullptr) {
      ASSERT_EQ(::link(path(c.name).c_str(), path(c.otherName).c_str()), 0);
    }
    const QStringList before = entriesOf(directory.path().toStdString());
    setResult(c.text, 0);
    std::vector<ErrorBoxes::Seen> boxes;
    {
      const FileSizeLimit limited(limit);
      boxes = ErrorBoxes::answeredDuring([&] { saveWithButton(choose(c.name)); });
    }
    EXPECT_EQ(boxes, std::vector<ErrorBoxes::Seen>{savingError(path(c.name), c.reason)});
    if (!c.old.empty()) {
      EXPECT_TRUE(contents(c.name) == c.old);
    }
    EXPECT_EQ(entriesOf(directory.path().toStdString()), before) << "a file made or left";
    EXPECT_EQ(cache.entries(), QStringList{});
    EXPECT_TRUE(FileSizeLimit::signalLeftAsItWas());
    for (const char* name : {c.name, c.otherName})
      if (name != nullptr)
        QFile::remove(directory.filePath(name));
  }
}

// A device that nobody reads: the save gives up on it after 10 seconds.
TEST_F(OrvaneFileTest, ADeviceThatTakesNoDataIsReportedInPlainWords) {
  const std::string pipe = path("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ::fcntl(reader, F_SETPIPE_SZ, 4096);
  setResult(std::string(20000, 'x').c_str(), 0);
  EXPECT_EQ(ErrorBoxes::answeredDuring([&] { saveWithButton(choose("pipe")); }),
            std::vector<ErrorBoxes::Seen>{
                savingError(pipe, "The device took no data for 10 seconds")});
  ::close(reader);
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

  ASSERT_EQ(::symlink("missing", path("symbolic").c_str()), 0);  // leads to no file yet

  setResult("Hi", 0);
  for (const char* name : {"pipe", "linked", "symbolic", "device"}) {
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
  ASSERT_EQ(::lstat(path("symbolic").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  EXPECT_EQ(contents("missing"), "Hi\x1A");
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
    GTEST_SKIP() << disk.failure();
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
  const QStringList before = entriesOf(disk.path(""));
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
  EXPECT_EQ(entriesOf(disk.path("")), before);
  EXPECT_EQ(entriesOf(disk.path("locked")), QStringList{"mine.txt"});
  EXPECT_EQ(cache.entries(), QStringList{});
}

// On a copy-on-write file system every block written over takes new room until the write is
// done, so that even a shorter text runs out of room part way, and writing the old text back
// runs out too. The copy made beforehand then holds it, and the box says where.
TEST_F(OrvaneFileTest, AnInPlaceSaveOnAFullCopyOnWriteDiskLeavesTheOldTextWholeInACopy) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root, to mount a small file system";
  const SmallDisk disk("btrfs", 16, {"--mixed"}, "");
  if (!disk.isMounted())
    GTEST_SKIP() << disk.failure();
  const std::string file = disk.path("linked.txt"), otherName = disk.path("other name.txt");
  const std::string old = std::string(300000, 'o') + "\x1A";
  writeAt(file, old);
  ASSERT_EQ(::link(file.c_str(), otherName.c_str()), 0);
  disk.fillLeaving(32768);
  setResult(std::string(65000, 'x').c_str(), 0);
  const std::vector<ErrorBoxes::Seen> boxes =
      ErrorBoxes::answeredDuring([&] { saveWithButton(chooseAt(file)); });
  ASSERT_EQ(boxes.size(), 1u);
  const QStringList copies = cache.entries();
  ASSERT_EQ(copies.size(), 1) << "a copy beside the file, which has no room for it";
  const std::string copy = cache.path() + "/" + copies[0].toStdString();
  EXPECT_EQ(boxes[0],
            savingError(file, QString("%1. Its old contents could not be put back (%1) and are "
                                      "kept in %2")
                                  .arg(qt_error_string(ENOSPC), QString::fromStdString(copy))));
  EXPECT_TRUE(contentsAt(copy) == old);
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
// A file mounted over another name, as a container is given its /etc/hosts: the rename that
// would replace it is refused, and the file is written in place.
TEST_F(OrvaneFileTest, ABindMountedFileIsSavedThroughTheNameThatItIsMountedOn) {
  write("file.txt", "an older and longer text");
  write("mount point.txt", "");
  if (!inPrivateMounts() || ::mount(path("file.txt").c_str(), path("mount point.txt").c_str(),
                                    nullptr, MS_BIND, nullptr) != 0)
    GTEST_SKIP() << "no file may be mounted here: " << std::strerror(errno);
  setResult("Hi", 0);
  const std::vector<ErrorBoxes::Seen> boxes =
      ErrorBoxes::answeredDuring([&] { saveWithButton(choose("mount point.txt")); });
  ::umount2(path("mount point.txt").c_str(), MNT_DETACH);
  EXPECT_EQ(boxes, std::vector<ErrorBoxes::Seen>{});
  EXPECT_EQ(contents("file.txt"), "Hi\x1A");
  EXPECT_EQ(entriesOf(directory.path().toStdString()),
            (QStringList{"file.txt", "mount point.txt"}));
}

// A name that leaves no room for a longer one beside it: 250 of the 255 bytes that a name may
// have.
TEST_F(OrvaneFileTest, AFileWithALongNameIsSavedOver) {
  struct Case {
    std::string name;
    const char* otherName;  // a second link, so that it is written in place
  };
  const Case cases[] = {{std::string(250, 'r'), nullptr}, {std::string(250, 'p'), "other name"}};
  setResult("Hi", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.otherName == nullptr ? "replaced" : "written in place");
    write(c.name.c_str(), "an older and longer text");
    if (c.otherName != nullptr) {
      ASSERT_EQ(::link(path(c.name.c_str()).c_str(), path(c.otherName).c_str()), 0);
    }
    const QStringList before = entriesOf(directory.path().toStdString());
    EXPECT_EQ(ErrorBoxes::answeredDuring([&] { saveWithButton(choose(c.name.c_str())); }),
              std::vector<ErrorBoxes::Seen>{});
    EXPECT_EQ(contents(c.name.c_str()), "Hi\x1A");
    EXPECT_EQ(entriesOf(directory.path().toStdString()), before);
  }
}

// Where a new file would get the folder's group (a folder with the set-group-id bit, a file
// system mounted with grpid), a file of another group still keeps its own.
TEST_F(OrvaneFileTest, AFileKeepsItsGroupWhateverGroupANewFileWouldGet) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root, to give files and folders a group and to mount a file system";
  const SmallDisk grpid("ext4", 8, {}, "grpid");
  struct Case {
    const char* name;
    std::string folder;
    mode_t folderMode;
  };
  std::vector<Case> cases = {{"a folder that passes its group on", path("setgid"), 02775}};
  if (grpid.isMounted())
    cases.push_back({"a file system mounted with grpid", grpid.path("folder"), 0775});
  setResult("Hi", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = c.folder + "/file.txt";
    ASSERT_EQ(::mkdir(c.folder.c_str(), 0755), 0);
    ASSERT_EQ(::chown(c.folder.c_str(), 0, nogroup), 0);
    ASSERT_EQ(::chmod(c.folder.c_str(), c.folderMode), 0);
    writeAt(file, "an older and longer text");
    ASSERT_EQ(::chown(file.c_str(), 0, 0), 0);
    const FileLook before = FileLook::of(file);
    EXPECT_EQ(ErrorBoxes::answeredDuring([&] { saveWithButton(chooseAt(file)); }),
              std::vector<ErrorBoxes::Seen>{});
    EXPECT_EQ(contentsAt(file), "Hi\x1A");
    EXPECT_EQ(FileLook::of(file), before);
    EXPECT_EQ(entriesOf(c.folder), QStringList{"file.txt"});
  }
  if (!grpid.isMounted())
    GTEST_SKIP() << "only the set-group-id folder was tried: " << grpid.failure();
}

// A write by a user other than root takes the set-user-id and set-group-id bits away; the owner's
// save gives them back, on both routes. Another user's save goes ahead as the system allows,
// which keeps the permissions without those bits.
TEST_F(OrvaneFileTest, ASaveByAnOrdinaryUserKeepsTheSetIdBitsOfTheirFile) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root, to save as another user and to give files to them";
  struct Case {
    const char* name;
    uid_t owner;
    mode_t mode;
    const char* otherName;  // a second link, so that it is written in place
    mode_t saved;
  };
  const Case cases[] = {
      {"set-user-id.txt", nobody, 04755, nullptr, 04755},
      {"set-group-id.txt", nobody, 02775, "other name.txt", 02775},
      {"root's.txt", 0, 04666, nullptr, 0666},
  };
  ASSERT_EQ(::chmod(directory.path().toLocal8Bit().constData(), 0755), 0);
  const std::string folder = path("nobody's");
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(::chown(folder.c_str(), nobody, nogroup), 0);
  setResult("Hi", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder + "/" + c.name;
    writeAt(file, "an older and longer text");
    ASSERT_EQ(::chown(file.c_str(), c.owner, nogroup), 0);
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    if (c.otherName != nullptr) {
      ASSERT_EQ(::link(file.c_str(), (folder + "/" + c.otherName).c_str()), 0);
    }
    const QStringList before = entriesOf(folder);
    std::vector<ErrorBoxes::Seen> boxes;
    {
      const ActingAs user(nobody, nogroup);
      boxes = ErrorBoxes::answeredDuring([&] { saveWithButton(chooseAt(file)); });
    }
    EXPECT_EQ(boxes, std::vector<ErrorBoxes::Seen>{});
    EXPECT_EQ(contentsAt(file), "Hi\x1A");
    struct stat status;
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode, S_IFREG | c.saved) << std::oct << status.st_mode;
    EXPECT_EQ(status.st_uid, c.owner);
    EXPECT_EQ(entriesOf(folder), before);
  }
}

// A folder that the user may write to but not read, such as a drop box, still takes a save on
// every route, its names on the disk all the same.
TEST_F(OrvaneFileTest, AFolderThatMayNotBeReadTakesASave) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root, to save as another user";
  struct Case {
    const char* name;
    bool exists;
    const char* otherName;  // a second link, so that it is written in place
  };
  const Case cases[] = {
      {"new.txt", false, nullptr},
      {"replaced.txt", true, nullptr},
      {"in place.txt", true, "other name.txt"},
  };
  ASSERT_EQ(::chmod(directory.path().toLocal8Bit().constData(), 0755), 0);
  const std::string folder = path("drop box");
  ASSERT_EQ(::mkdir(folder.c_str(), 0733), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0733), 0);
  setResult("Hi", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder + "/" + c.name;
    if (c.exists) {
      writeAt(file, "an older and longer text");
      ASSERT_EQ(::chown(file.c_str(), nobody, nogroup), 0);
    }
    if (c.otherName != nullptr) {
      ASSERT_EQ(::link(file.c_str(), (folder + "/" + c.otherName).c_str()), 0);
    }
    std::vector<ErrorBoxes::Seen> boxes;
    {
      const ActingAs user(nobody, nogroup);
      boxes = ErrorBoxes::answeredDuring([&] { saveWithButton(chooseAt(file)); });
    }
    EXPECT_EQ(boxes, std::vector<ErrorBoxes::Seen>{});
    EXPECT_EQ(contentsAt(file), "Hi\x1A");
  }
  EXPECT_EQ(cache.entries(), QStringList{});
}

// A folder that takes new names but lets none be removed (chattr +a), made by root for a user:
// a new file, a file replaced and a file written in place are saved there, and a save that runs
// out of room fails, each leaving nothing in the folder that was not asked for.
TEST_F(OrvaneFileTest, AnAppendOnlyFolderTakesASaveAndKeepsNothingElse) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root, to mount a small file system and to save as another user";
  const SmallDisk disk("ext4", 8, {}, "");
  if (!disk.isMounted())
    GTEST_SKIP() << disk.failure();
  const std::string folder = disk.path("append only");
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(::chown(folder.c_str(), nobody, nogroup), 0);
  for (const char* name : {"replaced.txt", "in place.txt"}) {
    writeAt(folder + "/" + name, "an older and longer text");
    ASSERT_EQ(::chown((folder + "/" + name).c_str(), nobody, nogroup), 0);
  }
  ASSERT_EQ(::link((folder + "/in place.txt").c_str(), (folder + "/other name.txt").c_str()), 0);
  const int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  int flags = 0;
  const bool appendOnly = ::ioctl(opened, FS_IOC_GETFLAGS, &flags) == 0 &&
                          (flags |= FS_APPEND_FL, ::ioctl(opened, FS_IOC_SETFLAGS, &flags) == 0);
  const int error = errno;
  ::close(opened);
  if (!appendOnly)
    GTEST_SKIP() << "chattr +a is refused here: " << std::strerror(error);
  struct Case {
    const char* name;
    std::string text;
    int error;  // what the box says, or 0 for no box
  };
  const Case cases[] = {
      {"new.txt", "Hi", 0},
      {"replaced.txt", "Hi", 0},
      {"in place.txt", "Hi", 0},
      {"too large.txt", std::string(20000, 'x'), ENOSPC},
  };
  const QStringList kept = {"in place.txt", "new.txt", "other name.txt", "replaced.txt"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder + "/" + c.name;
    if (c.error != 0)
      disk.fillLeaving(4096);
    setResult(c.text.c_str(), 0);
    std::vector<ErrorBoxes::Seen> boxes;
    {
      const ActingAs user(nobody, nogroup);
      boxes = ErrorBoxes::answeredDuring([&] { saveWithButton(chooseAt(file)); });
    }
    if (c.error == 0) {
      EXPECT_EQ(boxes, std::vector<ErrorBoxes::Seen>{});
      EXPECT_EQ(contentsAt(file), c.text + "\x1A");
    } else {
      EXPECT_EQ(boxes, std::vector<ErrorBoxes::Seen>{savingError(file, c.error)});
    }
    EXPECT_EQ(entriesOf(folder), kept);
    EXPECT_EQ(cache.entries(), QStringList{});
  }
}

// An environment variable set, or unset where there is no value, for the life of the object.
class EnvironmentSetting {
public:
  EnvironmentSetting(const char* name, const char* value) : name(name) {
    if (const char* now = std::getenv(name))
      previous = now;
    if (value != nullptr)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvironmentSetting() {
    if (previous)
      ::setenv(name, previous->c_str(), 1);
    else
      ::unsetenv(name);
  }
  EnvironmentSetting(const EnvironmentSetting&) = delete;
  EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

private:
  const char* name;
  std::optional<std::string> previous;
};

// A file that the user may write to but for which no copy of its old contents can be made: the
// box says why, naming the cache folder as the XDG base directory rules name it, which ignore a
// relative $XDG_CACHE_HOME.
TEST_F(OrvaneFileTest, ASaveThatCannotKeepACopySaysWhy) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root, to save as another user";
  ASSERT_EQ(::chmod(directory.path().toLocal8Bit().constData(), 0755), 0);
  const std::string home = path("home");  // root's: nobody makes no cache folder there
  ASSERT_EQ(::mkdir(home.c_str(), 0755), 0);
  struct Case {
    const char* name;
    const char* home;
    const char* cacheHome;
    QString reason;
  };
  const QString denied = qt_error_string(EACCES);
  const QString noCacheFolder = "No copy of its old contents could be made beside it (" + denied +
                                "), and there is no cache folder for one, as HOME is not set";
  const Case cases[] = {
      {"write only.txt", home.c_str(), nullptr,
       "It may be written to but not read, so no copy of its old contents could be made"},
      {"HOME unset.txt", nullptr, nullptr, noCacheFolder},
      {"HOME empty.txt", "", "", noCacheFolder},
      {"relative XDG_CACHE_HOME.txt", home.c_str(), "relative",
       QString("No copy of its old contents could be made beside it (%1) or in %2/.cache (%3)")
           .arg(denied, QString::fromStdString(home), qt_error_string(ENOENT))},
  };
  setResult("Hi", 0);
  const std::string old = "an older and longer text";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Root's folder, in which nobody makes no copy. The file is root's and may be written to by
    // everyone; or else it is nobody's, with a second name, so that it is written in place.
    const std::string file = path(c.name);
    writeAt(file, old);
    if (c.name == std::string("write only.txt")) {
      ASSERT_EQ(::chmod(file.c_str(), 0622), 0);
    } else {
      ASSERT_EQ(::chown(file.c_str(), nobody, nogroup), 0);
      ASSERT_EQ(::link(file.c_str(), (file + " too").c_str()), 0);
    }
    const QStringList before = entriesOf(directory.path().toStdString());
    std::vector<ErrorBoxes::Seen> boxes;
    {
      const EnvironmentSetting homeSetting("HOME", c.home);
      const EnvironmentSetting cacheSetting("XDG_CACHE_HOME", c.cacheHome);
      const ActingAs user(nobody, nogroup);
      boxes = ErrorBoxes::answeredDuring([&] { saveWithButton(chooseAt(file)); });
    }
    EXPECT_EQ(boxes, std::vector<ErrorBoxes::Seen>{savingError(file, c.reason)});
    EXPECT_EQ(contentsAt(file), old);
    EXPECT_EQ(entriesOf(directory.path().toStdString()), before);
  }
  EXPECT_EQ(entriesOf(home), QStringList{});
}

// The flags that chattr sets (here no dump and no access time) stay the file's own, whatever a
// new file would get from its folder.
TEST_F(OrvaneFileTest, ASavedFileKeepsItsFlags) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root, to mount a small file system";
  const SmallDisk disk("ext4", 8, {}, "");
  if (!disk.isMounted())
    GTEST_SKIP() << disk.failure();
  const auto flagsOf = [](const std::string& name) {
    const int file = ::open(name.c_str(), O_RDONLY);
    int flags = -1;
    ::ioctl(file, FS_IOC_GETFLAGS, &flags);
    ::close(file);
    return flags;
  };
  const auto setFlags = [&flagsOf](const std::string& name, int added) {
    const int file = ::open(name.c_str(), O_RDONLY);
    int flags = flagsOf(name) | added;
    const int set = ::ioctl(file, FS_IOC_SETFLAGS, &flags);
    ::close(file);
    return set;
  };
  struct Case {
    const char* name;
    int fileFlags;
    int folderFlags;  // passed on to new files
  };
  const Case cases[] = {
      {"no dump and no access time", FS_NODUMP_FL | FS_NOATIME_FL, 0},
      {"none, in a folder that passes no access time on", 0, FS_NOATIME_FL},
  };
  setResult("Hi", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = disk.path(c.name), file = folder + "/file.txt";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    writeAt(file, "an older and longer text");
    ASSERT_EQ(setFlags(file, c.fileFlags), 0) << std::strerror(errno);
    ASSERT_EQ(setFlags(folder, c.folderFlags), 0) << std::strerror(errno);
    const int before = flagsOf(file);
    EXPECT_EQ(ErrorBoxes::answeredDuring([&] { saveWithButton(chooseAt(file)); }),
              std::vector<ErrorBoxes::Seen>{});
    EXPECT_EQ(contentsAt(file), "Hi\x1A");
    EXPECT_EQ(flagsOf(file), before) << std::hex << flagsOf(file) << " instead of " << before;
    EXPECT_EQ(entriesOf(folder), QStringList{"file.txt"});
  }
}

// A link that leads to no file yet is followed as the system follows it: a relative one from the
// folder that really holds it, here reached through a linked folder, as `echo x > name` would.
TEST_F(OrvaneFileTest, ANewFileThroughLinksIsMadeWhereTheSystemWouldMakeIt) {
  struct Case {
    const char* name;
    const char* chosen;
    bool hasFolder;  // d/real/out, where the links lead
    int error;       // what the system says, or 0 where the file is made there
  };
  const Case cases[] = {
      {"a link in a linked folder", "d/alias/link.txt", true, 0},
      {"a chain of links", "d/chain.txt", true, 0},
      {"a place in a missing folder", "d/alias/link.txt", false, ENOENT},
      {"a link that names a folder", "d/folder.txt", true, EISDIR},
  };
  setResult("Hi", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(directory.filePath("d")).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(directory.filePath("d/real/sub")));
    ASSERT_TRUE(QDir().mkpath(directory.filePath("d/out")));
    if (c.hasFolder) {
      ASSERT_TRUE(QDir().mkpath(directory.filePath("d/real/out")));
    }
    ASSERT_EQ(::symlink("real/sub", path("d/alias").c_str()), 0);
    ASSERT_EQ(::symlink("../out/new.txt", path("d/real/sub/link.txt").c_str()), 0);
    ASSERT_EQ(::symlink("alias/link.txt", path("d/chain.txt").c_str()), 0);
    ASSERT_EQ(::symlink("real/out/new.txt/", path("d/folder.txt").c_str()), 0);
    const std::vector<ErrorBoxes::Seen> boxes =
        ErrorBoxes::answeredDuring([&] { saveWithButton(choose(c.chosen)); });
    if (c.error == 0) {
      EXPECT_EQ(boxes, std::vector<ErrorBoxes::Seen>{});
      EXPECT_EQ(contents("d/real/out/new.txt"), "Hi\x1A");
      EXPECT_EQ(entriesOf(path("d/real/out")), QStringList{"new.txt"});
    } else {
      EXPECT_EQ(boxes, std::vector<ErrorBoxes::Seen>{savingError(path(c.chosen), c.error)});
    }
    EXPECT_EQ(entriesOf(path("d/out")), QStringList{});
  }
}

// A power cut shortly after a save, before the file system commits its journal by itself: once
// mounted again, the disk holds the saved text where the save showed no box, and the file as it
// was, of its old size, where the save ran out of room; either way nothing that the save made and
// removed again, such as the copy of a file written in place, is back.
TEST_F(OrvaneFileTest, ASaveSurvivesAPowerCutWithNothingBroughtBack) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root, to mount a small file system and to cut its power";
  struct Case {
    const char* name;
    const char* old;        // none: no such file
    const char* otherName;  // a second link, so that it is written in place
    bool runsOutOfRoom;
  };
  const char* old = "old text\r\n\x1A";
  const Case cases[] = {
      {"new.txt", nullptr, nullptr, false},         {"replaced.txt", old, nullptr, false},
      {"in place.txt", old, "other name.txt", false}, {"new.txt", nullptr, nullptr, true},
      {"replaced.txt", old, nullptr, true},          {"in place.txt", old, "other name.txt", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.runsOutOfRoom ? ", out of room" : ""));
    // Committed by itself only after a minute, far beyond the test.
    SmallDisk disk("ext4", 8, {}, "commit=60");
    if (!disk.isMounted())
      GTEST_SKIP() << disk.failure();
    const std::string file = disk.path(c.name);
    if (c.old != nullptr)
      writeAt(file, c.old);
    if (c.otherName != nullptr) {
      ASSERT_EQ(::link(file.c_str(), disk.path(c.otherName).c_str()), 0);
    }
    if (c.runsOutOfRoom)
      disk.fillLeaving(40960);
    QStringList expected = entriesOf(disk.path(""));
    if (c.old == nullptr && !c.runsOutOfRoom) {
      expected << c.name;
      expected.sort();
    }
    disk.sync();
    setResult(c.runsOutOfRoom ? std::string(200000, 'W').c_str() : "Hi", 0);
    EXPECT_EQ(ErrorBoxes::answeredDuring([&] { saveWithButton(chooseAt(file)); }),
              c.runsOutOfRoom ? std::vector<ErrorBoxes::Seen>{savingError(file, ENOSPC)}
                              : std::vector<ErrorBoxes::Seen>{});
    if (!disk.cutPower())
      GTEST_SKIP() << "the power of the disk cannot be cut here: " << std::strerror(errno);
    ASSERT_TRUE(disk.mountAgain());
    if (!c.runsOutOfRoom) {
      EXPECT_EQ(contentsAt(file), "Hi\x1A");
    } else if (c.old != nullptr) {
      EXPECT_EQ(contentsAt(file), c.old);
    }
    const QStringList entries = entriesOf(disk.path(""));
    EXPECT_EQ(entries, expected) << entries.join(", ").toStdString();
  }
}
} // namespace
