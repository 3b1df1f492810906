#pragma once

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers modal windows as a user does, from a timer that watches for them while the modal
// window's own event loop runs.
class ModalAnswer {
public:
  // Runs `act` on the next modal widget of type W once it is shown and active: a dialog follows
  // typing only in a field that has the focus. The watch ends with `context`, if one is given.
  template <class W>
  static void whenShown(std::function<void(W&)> act, QObject* context = nullptr) {
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
      auto* widget = qobject_cast<W*>(QApplication::activeModalWidget());
      if (widget == nullptr || !widget->isActiveWindow())
        return;
      poll->stop();
      poll->deleteLater();
      act(*widget);
    });
    poll->start(10);
  }

  // Runs `steps`, handing each modal window that opens meanwhile to `answer`, which closes it.
  static void eachDuring(const std::function<void()>& steps,
                         const std::function<void(QWidget&)>& answer) {
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&answer] {
      if (QWidget* modal = QApplication::activeModalWidget())
        answer(*modal);
    });
    watch.start(10);
    steps();
  }

  // Runs `steps`, closing each modal window that opens meanwhile as a user dismisses it;
  // returns the titles of those windows, in order.
  static QStringList dismissedDuring(const std::function<void()>& steps) {
    QStringList titles;
    eachDuring(steps, [&titles](QWidget& modal) {
      titles << modal.windowTitle();
      modal.close();
    });
    return titles;
  }
};
