/*
 * Checks saving the multi-line field to a file and loading it back, using real files in a
 * temporary folder per test. The fixture builds paths in the host's file-name encoding, writes and
 * reads raw bytes with QFile, and uses saveUnder for saves that must fail partway. saveUnder runs
 * such a save under a SystemCallTrap, which answers one system call with an error or a kill.
 * Failures are checked through IAccessError's text, which must name the file exactly as the host
 * spells it.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/syscall.h>
#include <unistd.h>

#include <functional>
#include <regex>

#include "ICurrentApplication.h"
#include "IException.h"
#include "IMultiLineEdit.h"
#include "SystemCallTrap.h"

namespace {
class MultiLineEditFileTest : public testing::Test {
protected:
  std::string path(const char* name) const {
    // QFile::encodeName gives the host's file-name bytes, so names with characters outside code
    // page 437 reach the field exactly as spelled.
    return QFile::encodeName(directory.filePath(name)).toStdString();
  }

  static QByteArray contents(const std::string& file) {
    QFile source(QString::fromStdString(file));
    // A file that cannot be opened reads as a marker text rather than as empty, so an expectation
    // of empty contents cannot pass by accident.
    return source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray("(no file)");
  }

  static void write(const std::string& file, const QByteArray& bytes) {
    QFile target(QString::fromStdString(file));
    // ASSERT_TRUE inside a void helper returns only from the helper, so the calling test goes on
    // after a failed open.
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write(bytes);
  }

  // Saves the field to `file` in a child process under `trap`; the report is "saved" or the
  // error's text.
  std::optional<SystemCallTrap::Run> saveUnder(const SystemCallTrap& trap, const std::string& file) {
    // The resource library is set inside the lambda, so it is in effect where the save runs. Only
    // IAccessError is turned into a report. An empty optional means no trap could be set, and
    // callers skip in that case.
    return trap.run([&]() -> std::string {
      try {
        ICurrentApplication::current().setResourceLibrary("qkva_r3u");
        field.exportToFile(file.c_str());
        return "saved";
      } catch (const IAccessError& error) {
        return error.text();
      }
    });
  }

  // Declared before field, so the folder is created first and removed last, after the field is
  // destroyed.
  QTemporaryDir directory;
  IMultiLineEdit field{1, IWindow::desktopWindow(), IWindow::desktopWindow()};
};

TEST_F(MultiLineEditFileTest, SavedTextComesBackExactly) {
  const std::string file = path("MyBanner.txt");
  // The old text is longer than the new one, so any bytes past the saved text would show that the
  // save did not cut the file.
  write(file, "an older and longer text");
  field.insert("ab\nc");
  EXPECT_EQ(field.exportToFile(file.c_str()), 5u);
  // Each line feed is written as CR LF, and a \x1A byte is appended after the text.
  EXPECT_EQ(contents(file), QByteArray("ab\r\nc\x1A"));

  IMultiLineEdit other(2, IWindow::desktopWindow(), IWindow::desktopWindow());
  other.insert("x");
  // The import drops the final byte and turns CR LF back into LF. It inserts after "x" at the
  // cursor and returns 4, the length of "ab\nc".
  EXPECT_EQ(other.importFromFile(file.c_str()), 4u);
  EXPECT_EQ(other.text(), "xab\nc");
}

TEST_F(MultiLineEditFileTest, ImportLeavesOutTheLastByteWhateverItIs) {
  const std::string file = path("plain.txt");
  // The final byte is dropped even though it is a line feed. CR LF still folds to LF, so
  // "line\r\nend\n" becomes "line\nend".
  write(file, "line\r\nend\n");
  field.importFromFile(file.c_str());
  EXPECT_EQ(field.text(), "line\nend");
}

TEST_F(MultiLineEditFileTest, AnEmptyFieldWritesNoFile) {
  const std::string absent = path("absent.txt");
  const std::string existing = path("existing.txt");
  write(existing, "keep me");
  // An empty field returns 0 without opening the target: the absent file stays absent, and the
  // existing one keeps its bytes.
  EXPECT_EQ(field.exportToFile(absent.c_str()), 0u);
  EXPECT_EQ(field.exportToFile(existing.c_str()), 0u);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(absent)));
  EXPECT_EQ(contents(existing), QByteArray("keep me"));
}

TEST_F(MultiLineEditFileTest, AFailedSaveThrowsNamingTheFileAndTheReason) {
  field.insert("abc");
  // The folders in this path do not exist, so the open fails with ENOENT. The error must contain
  // both the full path and that error's system text.
  const std::string file = path("no/such/folder/file.txt");
  try {
    field.exportToFile(file.c_str());
    FAIL() << "the save succeeded";
  } catch (const IAccessError& error) {
    const std::string text = error.text();
    EXPECT_NE(text.find(file), std::string::npos) << text;
    EXPECT_NE(text.find("No such file or directory"), std::string::npos) << text;
  }
}

// A file's name is the host's, which code page 437 may not spell: each error names it whole.
TEST_F(MultiLineEditFileTest, ErrorsNameTheFileAsItStands) {
  ICurrentApplication::current().setResourceLibrary("qkva_r3u");
  const std::string missing = path("日本€.txt"), folder = path("日本€ folder"),
                    empty = path("日本€ empty.txt");
  // The folder and the empty file carry the same non-code-page-437 name, so each failing path
  // (opening, reading, finding no text, saving) has such a name to report.
  ASSERT_TRUE(QDir(directory.path()).mkdir("日本€ folder"));
  write(empty, "");
  field.insert("abc");
  struct Case {
    const char* action;
    std::function<void()> fail;
    std::string text;
  };
  // The last case treats the missing file as a folder, so the save's open fails with ENOENT.
  const Case cases[] = {
      {"import of a missing file", [&] { field.importFromFile(missing.c_str()); },
       "The file " + missing + " cannot be opened."},
      {"import of a folder", [&] { field.importFromFile(folder.c_str()); },
       "The file " + folder + " cannot be read."},
      {"import of an empty file", [&] { field.importFromFile(empty.c_str()); },
       "The file " + empty + " holds no text."},
      {"save into a missing folder", [&] { field.exportToFile((missing + "/x").c_str()); },
       "The file " + missing + "/x cannot be saved: No such file or directory."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    try {
      c.fail();
      ADD_FAILURE() << "no exception";
    } catch (const IAccessError& error) {
      EXPECT_EQ(error.text(), c.text);
    }
  }
}

// A file with a second name is written in place, after a copy of its old text beside it. The cut
// to the new length comes last: a crash there, or a failure there and in putting the old text
// back, leaves that copy whole, and the reason says where it is, in a folder that code page 437
// cannot spell too.
TEST_F(MultiLineEditFileTest, AnInPlaceSaveThatFailsAtTheCutLeavesTheOldTextWholeBesideTheFile) {
  const std::string file = path("日本€/linked.txt");
  // 5000 bytes plus the trailing byte, far longer than the saved "Hi", so the in-place save has to
  // cut the file shorter.
  const QByteArray old = QByteArray(5000, 'o') + "\x1A";
  struct Case {
    const char* name;
    std::uint32_t answer;
    std::string report;  // a regular expression
  };
  // In the killed case the child dies at ftruncate and leaves an empty report, which the empty
  // pattern matches. In the failed case ftruncate gets EIO, and the report must state both
  // failures and the backup's path ending in six letters or digits; parentheses are escaped for
  // the regex.
  const Case cases[] = {
      {"killed", SECCOMP_RET_KILL_PROCESS, ""},
      {"failed", SECCOMP_RET_ERRNO | EIO,
       "The file " + file +
           " cannot be saved: Input/output error. Its old contents could not be put back "
           "\\(Input/output error\\) and are kept in " +
           path("日本€/.orvo-backup-") + "[A-Za-z0-9]{6}\\."},
  };
  field.insert("Hi");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the folder recursively removes the temporary folder itself, so it is re-created.
    // Each case then starts empty and finds only its own backup.
    QDir(directory.path()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(directory.filePath("日本€")));
    write(file, old);
    // The second hard link must succeed, or the save would take a path other than the in-place one
    // being checked.
    ASSERT_EQ(::link(file.c_str(), path("other name").c_str()), 0);
    const std::optional<SystemCallTrap::Run> run = saveUnder({SYS_ftruncate, c.answer}, file);
    if (!run)
      GTEST_SKIP() << "no system call may be trapped here";
    // Only the killed case may end by a signal; in the failed case the child returns its report
    // normally.
    EXPECT_EQ(WIFSIGNALED(run->status), c.answer == SECCOMP_RET_KILL_PROCESS);
    EXPECT_TRUE(std::regex_match(run->report, std::regex(c.report))) << run->report;
    const QStringList copies =
        QDir(directory.filePath("日本€")).entryList({".orvo-backup-*"}, QDir::Files | QDir::Hidden);
    // Exactly one backup must remain, whether the child died or reported the failure.
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(contents(path(("日本€/" + copies[0]).toStdString().c_str())), old);
  }
}

// A write in place that changed nothing, here because the file held the saved text already, and
// then failed: the file is as it was, so the reason says only why, and no copy stays.
TEST_F(MultiLineEditFileTest, AnInPlaceSaveThatFailedButChangedNothingSaysOnlyWhy) {
  const std::string file = path("linked.txt");
  // The first old text is exactly what "Hi" saves to; the second starts with it and has more. So
  // writing changes no bytes, and only the failing cut would have changed the file.
  const QByteArray olds[] = {"Hi\x1A", "Hi\x1A and more"};
  field.insert("Hi");
  for (const QByteArray& old : olds) {
    SCOPED_TRACE(old.toStdString());
    write(file, old);
    // Re-linked on each pass because the end of the loop removes "other name".
    ASSERT_EQ(::link(file.c_str(), path("other name").c_str()), 0);
    const std::optional<SystemCallTrap::Run> run =
        saveUnder({SYS_ftruncate, SECCOMP_RET_ERRNO | EIO}, file);
    if (!run)
      GTEST_SKIP() << "no system call may be trapped here";
    EXPECT_EQ(run->report, "The file " + file + " cannot be saved: Input/output error.");
    EXPECT_EQ(contents(file), old);
    // The listing is sorted by name and includes hidden files, so a leftover dot-named backup
    // would show up here.
    EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files | QDir::Hidden).join(", "),
              "linked.txt, other name");
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path("other name"))));
  }
}

TEST_F(MultiLineEditFileTest, ImportOfNoTextFailsAndInsertsNothing) {
  write(path("empty.txt"), "");
  write(path("one.txt"), "\x1A");
  ASSERT_TRUE(QDir(directory.path()).mkdir("folder"));
  field.insert("kept");
  // "one.txt" holds a single byte, which import drops, leaving no text. Each of the four must
  // throw and keep "kept".
  for (const char* name : {"empty.txt", "one.txt", "missing.txt", "folder"}) {
    EXPECT_THROW(field.importFromFile(path(name).c_str()), IAccessError) << name;
    EXPECT_EQ(field.text(), "kept") << name;
  }
}

TEST_F(MultiLineEditFileTest, ImportPastTheLimitInsertsNothing) {
  write(path("long.txt"), "abcdef\x1A");
  field.setLimit(8);
  field.insert("xyz");
  // After its last byte is dropped, "abcdef" is 6 characters. With "xyz" already present that
  // makes 9, past the limit of 8, so nothing is inserted.
  EXPECT_THROW(field.importFromFile(path("long.txt").c_str()), IInvalidParameter);
  EXPECT_EQ(field.text(), "xyz");
}
} // namespace
