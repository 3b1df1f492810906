#pragma once

#include <QAbstractButton>
#include <QMessageBox>

#include <functional>
#include <ostream>
#include <vector>

#include "ModalAnswer.h"

// Answers the message boxes that offer OK, as a user does, and notes what they showed.
class ErrorBoxes {
public:
  struct Seen {
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
    bool operator==(const Seen& other) const {
      return title == other.title && text == other.text && buttons == other.buttons &&
             icon == other.icon;
    }
    friend std::ostream& operator<<(std::ostream& out, const Seen& box) {
      return out << '"' << box.title.toStdString() << "\" \"" << box.text.toStdString() << '"';
    }
  };

  // Runs `steps`, pressing OK in each message box that offers it meanwhile; returns what those
  // boxes showed, in order. Other modal windows are left to the steps.
  static std::vector<Seen> answeredDuring(const std::function<void()>& steps) {
    std::vector<Seen> boxes;
    ModalAnswer::eachDuring(steps, [&boxes](QWidget& modal) {
      auto* box = qobject_cast<QMessageBox*>(&modal);
      QAbstractButton* ok = box == nullptr ? nullptr : box->button(QMessageBox::Ok);
      if (ok == nullptr || !box->isVisible())
        return;
      boxes.push_back({box->windowTitle(), box->text(), box->standardButtons(), box->icon()});
      ok->click();
    });
    return boxes;
  }
};
