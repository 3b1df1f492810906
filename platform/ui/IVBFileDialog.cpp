#include "IVBFileDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QSettings>

#include "CodePageText.h"
#include "IScopedFlag.h"
#include "IWindow.h"
#include "LayerMessage.h"

static const char pressedOkText[] = "IVBFileDialog::pressedOkId";
const INotificationId IVBFileDialog::pressedOkId = pressedOkText;

IVBFileDialog::IVBFileDialog(IWindow* owner) : owner(owner) {}

IVBFileDialog& IVBFileDialog::setFileName(const char* fileName) {
  proposedName = fileName;
  return *this;
}

IVBFileDialog& IVBFileDialog::setOKButtonText(const char* text) {
  okButtonText = text;
  return *this;
}

IVBFileDialog& IVBFileDialog::setTitle(const char* title) {
  titleText = title;
  return *this;
}

IVBFileDialog& IVBFileDialog::setSaveAsDialog() {
  saveAs = true;
  return *this;
}

unsigned long IVBFileDialog::showModally(IWindow*, const Style&, IHandler*) {
  if (showing)
    throw layerError<IInvalidRequest>(LayerMessage::fileDialogShown);
  std::optional<IString> chosen;
  {
    const IScopedFlag shown(showing);
    chosen = runHostDialog();
  }
  if (!chosen)
    return 0;
  chosenName = chosen;
  proposedName = *chosen;
  notifyObservers(pressedOkId);
  return 1;
}

// The toolkit's dialog keeps the folders visited, its view and its column widths in the user's
// settings, shared by every program of the toolkit. This program keeps nothing between runs, so
// the settings are looked for where no file can ever be: none is read and none written.
static void keepNoDialogSettings() {
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, "/dev/null");
}

std::optional<IString> IVBFileDialog::runHostDialog() const {
  keepNoDialogSettings();
  // The owner's widget may be destroyed while the dialog runs, and the dialog with it.
  QPointer<QFileDialog> dialog = new QFileDialog(parentWidgetFor(owner), toQString(titleText));
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->setAcceptMode(saveAs ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(saveAs ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog->setLabelText(QFileDialog::Accept, toQString(okButtonText));
  if (!proposedName.empty())
    dialog->selectFile(QFile::decodeName(proposedName.c_str()));
  const bool accepted = dialog->exec() == QDialog::Accepted;
  const QStringList files = dialog ? dialog->selectedFiles() : QStringList();
  delete dialog.data();
  if (!accepted || files.isEmpty())
    return std::nullopt;
  return QFile::encodeName(files.first()).toStdString();
}

IString IVBFileDialog::fileName(unsigned long index) const {
  if (showing)
    throw layerError<IInvalidRequest>(LayerMessage::fileDialogShown);
  if (!chosenName)
    throw layerError<IInvalidRequest>(LayerMessage::noFileChosen);
  if (index != 0)
    throw layerError<IInvalidParameter>(LayerMessage::noFileAtIndex, {std::to_string(index)});
  return *chosenName;
}
