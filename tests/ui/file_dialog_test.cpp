/*
 * Tests the file dialog wrapper by answering each shown QFileDialog from within the test.
 * FileDialogAnswer notes what the dialog shows into `seen`, then runs an act, such as typing a
 * name or cancelling, while showModally's loop runs. A Recorder captures the file name and the
 * save-as flag at each announcement. This shows whether the chosen file was already taken when OK
 * was announced. The tests cover open and save modes, cancelling, overwrite questions, calls made
 * while shown, and that the toolkit keeps no settings.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <vector>

#include "FileDialogAnswer.h"
#include "IException.h"
#include "IFrameWindow.h"
#include "IObserver.h"
#include "IVBFileDialog.h"
#include "ModalAnswer.h"

namespace {
// What an observer finds in the dialog while it announces.
struct Announced {
  INotificationId id;
  IString fileName;
  bool saveAs;
  // EXPECT_EQ on vectors of entries needs this comparison.
  bool operator==(const Announced& other) const {
    return id == other.id && fileName == other.fileName && saveAs == other.saveAs;
  }
};

class Recorder : public IObserver {
public:
  explicit Recorder(IVBFileDialog& dialog) : dialog(dialog) {
    // Turns on the dialog's notifications and observes what enableNotification returns.
    handleNotificationsFor(dialog.enableNotification());
  }
  // Members are destroyed in reverse order, so this runs while the dialog still exists.
  ~Recorder() override { stopHandlingNotificationsFor(dialog); }

  IObserver& dispatchNotificationEvent(const INotificationEvent& event) override {
    // The name is read during the announcement itself, so an entry holds the chosen file only if
    // the dialog took it before announcing.
    entries.push_back({event.notificationId(), dialog.fileName(), dialog.isSaveAsDialog()});
    return *this;
  }

  std::vector<Announced> entries;

private:
  IVBFileDialog& dialog;
};

// Types `name` over the proposed one and presses Return.
FileDialogAnswer::Act choose(const QString& name) {
  // The name is captured by value, so the act stays valid after the caller's string is gone.
  return [name](QFileDialog& dialog) { FileDialogAnswer::type(dialog, name); };
}

IString hostName(const QString& path) {
  // Converts a path to the local 8-bit file name encoding, the form in which fileName() is
  // compared.
  return QFile::encodeName(path).toStdString();
}

class FileDialogTest : public testing::Test {
protected:
  QString path(const char* name) const { return directory.filePath(name); }

  // Notes what the next file dialog shows, then does `act` there; the watch ends with the owner.
  void whenDialogShown(FileDialogAnswer::Act act) {
    // The owner's widget is passed on, so the watch ends with the owner.
    FileDialogAnswer::whenShown(seen, act, owner.widget());
  }

  void write(const char* name, const QByteArray& bytes) const {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  QTemporaryDir directory;
  // The owner is declared before the dialog and the recorder, so it is built first and destroyed
  // last.
  IFrameWindow owner{IResourceId(15000), IWindow::desktopWindow(), nullptr,
                     IRectangle({0, 0}, {400, 300}), IFrameWindow::defaultStyle(), "Owner"};
  IVBFileDialog dialog{&owner};
  Recorder recorder{dialog};
  FileDialogAnswer::Seen seen;
};
} // namespace

TEST_F(FileDialogTest, OpenDialogTakesTheChosenFileBeforeItAnnouncesOk) {
  write("banner.txt", "abc\x1A");
  dialog.setTitle("Import \x84");
  dialog.setOKButtonText("Open");
  whenDialogShown(choose(path("banner.txt")));

  // showModally gives 1 for OK and 0 for a cancel, as the cases below show.
  EXPECT_EQ(dialog.showModally(), 1u);

  // The title's byte 0x84 is shown as ä, so the title is read as code page 437.
  EXPECT_EQ(seen.title, QString::fromUtf8("Import ä"));
  EXPECT_EQ(seen.okText, "Open");
  // An open dialog with no name set proposes an empty name.
  EXPECT_EQ(seen.typedName, "");
  EXPECT_EQ(seen.mode, QFileDialog::AcceptOpen);
  EXPECT_EQ(seen.fileMode, QFileDialog::ExistingFile);
  EXPECT_EQ(seen.parent, owner.widget());
  EXPECT_EQ(seen.modality, Qt::WindowModal);
  const IString chosen = hostName(path("banner.txt"));
  // Exactly one announcement, and at that moment fileName() already held the chosen file.
  EXPECT_EQ(recorder.entries, (std::vector<Announced>{{IVBFileDialog::pressedOkId, chosen, false}}));
  EXPECT_EQ(dialog.fileName(), chosen);
  // There is one chosen file, so index 1 is refused.
  EXPECT_THROW(dialog.fileName(1), IInvalidParameter);
}

TEST_F(FileDialogTest, SaveDialogProposesItsNameAndThenTheFileConfirmedLast) {
  dialog.setFileName("MyBanner.txt");
  dialog.setOKButtonText("Save banner");
  dialog.setSaveAsDialog();
  whenDialogShown(choose(path("new.txt")));
  EXPECT_EQ(dialog.showModally(), 1u);
  EXPECT_EQ(seen.typedName, "MyBanner.txt");
  EXPECT_EQ(seen.okText, "Save banner");
  EXPECT_EQ(seen.mode, QFileDialog::AcceptSave);
  EXPECT_EQ(recorder.entries,
            (std::vector<Announced>{{IVBFileDialog::pressedOkId, hostName(path("new.txt")), true}}));

  whenDialogShown(FileDialogAnswer::cancel);
  EXPECT_EQ(dialog.showModally(), 0u);
  // The next showing proposes the file confirmed last, not the name given to setFileName.
  EXPECT_EQ(seen.proposed, path("new.txt"));
  // The cancel added no entry, so the count stays at the one OK.
  EXPECT_EQ(recorder.entries.size(), 1u);
}

TEST_F(FileDialogTest, CancelAnnouncesNothingAndKeepsTheProposedName) {
  write("kept.txt", "kept");
  for (const bool saveAs : {false, true}) {
    SCOPED_TRACE(saveAs ? "save as" : "open");
    IVBFileDialog fresh(&owner);
    Recorder watching(fresh);
    if (saveAs)
      fresh.setSaveAsDialog();
    // setFileName takes the host-encoded path, and the dialog shows it again as a path.
    fresh.setFileName(hostName(path("kept.txt")).c_str());

    whenDialogShown(FileDialogAnswer::cancel);
    EXPECT_EQ(fresh.showModally(), 0u);
    EXPECT_TRUE(watching.entries.empty());
    // After a cancel no file is named, even though one was proposed.
    EXPECT_THROW(fresh.fileName(), IInvalidRequest);

    // Accepting the proposal as it stands; a save over it is confirmed.
    if (saveAs)
      ModalAnswer::whenShown<QMessageBox>(
          [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, owner.widget());
    // Return in the name field accepts the proposal as it stands.
    whenDialogShown([](QFileDialog& dialog) {
      QTest::keyClick(FileDialogAnswer::nameField(dialog), Qt::Key_Return);
    });
    EXPECT_EQ(fresh.showModally(), 1u);
    EXPECT_EQ(seen.proposed, path("kept.txt"));
    EXPECT_EQ(watching.entries.size(), 1u);
  }
}

TEST_F(FileDialogTest, NamesNoFileBeforeItHasBeenShownAndClosed) {
  EXPECT_THROW(dialog.fileName(), IInvalidRequest);
}

TEST_F(FileDialogTest, WhileShownRefusesToShowAgainOrToNameAFile) {
  write("first.txt", "x");
  whenDialogShown(choose(path("first.txt")));
  dialog.showModally();

  whenDialogShown([this](QFileDialog& shown) {
    // Should a second dialog open after all, it is closed rather than left waiting.
    QTimer::singleShot(0, &shown, [] { QApplication::activeModalWidget()->close(); });
    // These run inside the running modal loop, while the dialog is shown.
    EXPECT_THROW(dialog.showModally(), IInvalidRequest);
    EXPECT_THROW(dialog.fileName(), IInvalidRequest);
    FileDialogAnswer::cancel(shown);
  });
  EXPECT_EQ(dialog.showModally(), 0u);
  // The cancelled second showing keeps the name from the first.
  EXPECT_EQ(dialog.fileName(), hostName(path("first.txt")));
}

TEST_F(FileDialogTest, SavingOverAnExistingFileAsksFirst) {
  write("old.txt", "old");
  dialog.setSaveAsDialog();
  struct Case {
    QMessageBox::StandardButton answer;
    unsigned long result;
    std::size_t announcements;
  };
  // No keeps the file dialog open, so it is cancelled and gives 0 with no announcement. Yes gives
  // 1 and one announcement.
  for (const Case& c : {Case{QMessageBox::No, 0, 0}, Case{QMessageBox::Yes, 1, 1}}) {
    SCOPED_TRACE(c.answer == QMessageBox::Yes ? "yes" : "no");
    recorder.entries.clear();
    bool asked = false;
    ModalAnswer::whenShown<QMessageBox>(
        [&asked, &c](QMessageBox& box) {
          asked = true;
          box.button(c.answer)->click();
        },
        owner.widget());
    // Declining the question leaves the file dialog open, to be cancelled.
    whenDialogShown([this](QFileDialog& shown) {
      choose(path("old.txt"))(shown);
      // After a Yes the dialog has already closed, and only a dialog still shown is cancelled.
      if (shown.isVisible())
        FileDialogAnswer::cancel(shown);
    });
    EXPECT_EQ(dialog.showModally(), c.result);
    EXPECT_TRUE(asked);
    EXPECT_EQ(recorder.entries.size(), c.announcements);
  }
}

// The toolkit's dialog would keep the folders visited, its view and its column widths in the
// user's settings; none of it is kept, so the next run starts as the first did.
TEST_F(FileDialogTest, KeepsNothingForTheNextRun) {
  const QTemporaryDir settings;
  // Settings are redirected to an empty temporary directory, so anything written would show up
  // there.
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
  dialog.setSaveAsDialog();
  whenDialogShown([this](QFileDialog& shown) {
    // Switching to the list view is a change the toolkit's dialog would otherwise keep.
    QTest::mouseClick(shown.findChild<QToolButton*>("listModeButton"), Qt::LeftButton);
    ASSERT_EQ(shown.viewMode(), QFileDialog::List);
    choose(path("new.txt"))(shown);
  });
  EXPECT_EQ(dialog.showModally(), 1u);
  // The user-scope QtProject settings, where QFileDialog keeps its state, must hold no keys.
  EXPECT_EQ(QSettings(QSettings::UserScope, "QtProject").allKeys().join(' ').toStdString(), "");
  EXPECT_EQ(QDir(settings.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                .join(' ')
                .toStdString(),
            "");
  // Unset so that later tests do not write into this test's temporary directory after it is
  // removed.
  qunsetenv("XDG_CONFIG_HOME");
}
