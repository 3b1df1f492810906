#pragma once

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <functional>

#include "ModalAnswer.h"
#include "Typing.h"

// Notes what the user sees in the host's file dialog and answers it as the user does.
class FileDialogAnswer {
public:
  using Act = std::function<void(QFileDialog&)>;

  // What the user saw in the dialog.
  struct Seen {
    QString title;
    QString okText;
    QString typedName;  // the name in the file name field
    QString proposed;   // the full name that the dialog would choose as it stands
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QWidget* parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
  };

  // Notes in `seen` what the next file dialog shows, then does `act` there. The watch ends with
  // `context`, if one is given.
  static void whenShown(Seen& seen, Act act, QObject* context = nullptr) {
    ModalAnswer::whenShown<QFileDialog>(
        [&seen, act](QFileDialog& dialog) {
          seen = {dialog.windowTitle(),
                  buttonOfRole(dialog, QDialogButtonBox::AcceptRole)->text(),
                  nameField(dialog)->text(),
                  dialog.selectedFiles().value(0),
                  dialog.acceptMode(),
                  dialog.fileMode(),
                  dialog.parentWidget(),
                  dialog.windowModality()};
          act(dialog);
        },
        context);
  }

  static QLineEdit* nameField(QFileDialog& dialog) {
    return dialog.findChild<QLineEdit*>("fileNameEdit");
  }

  // Types `name` over the proposed one and presses Return.
  static void type(QFileDialog& dialog, const QString& name) {
    QTest::keyClick(nameField(dialog), Qt::Key_A, Qt::ControlModifier);
    typeCharacters(nameField(dialog), name);
    QTest::keyClick(nameField(dialog), Qt::Key_Return);
  }

  static void cancel(QFileDialog& dialog) {
    QTest::mouseClick(buttonOfRole(dialog, QDialogButtonBox::RejectRole), Qt::LeftButton);
  }

private:
  static QAbstractButton* buttonOfRole(QFileDialog& dialog, QDialogButtonBox::ButtonRole role) {
    auto* box = dialog.findChild<QDialogButtonBox*>();
    for (QAbstractButton* button : box->buttons())
      if (box->buttonRole(button) == role)
        return button;
    return nullptr;
  }
};
