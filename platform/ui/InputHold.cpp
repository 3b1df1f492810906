#include "InputHold.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

// The input that a hold kept, and the handing on of it once the hold has ended.
class HeldInput : public QObject {
public:
  HeldInput() { qApp->installEventFilter(this); }

  // Stops holding; what was kept goes on once the program is back in its event loop.
  void release() {
    qApp->removeEventFilter(this);
    if (kept.empty() && closing.empty())
      delete this;
    else
      handOnLater();
  }

protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

private:
  struct Kept {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
  };

  void handOn();
  void handOnLater() { QMetaObject::invokeMethod(this, [this] { handOn(); }, Qt::QueuedConnection); }

  std::vector<Kept> kept;
  std::vector<QPointer<QWidget>> closing;
  QPointer<QWidget> inTheWay;  // the modal window that the kept keys wait for
};

// A key handed on is new, not the window system's, so that a shortcut in it acts as typed.
static QEvent* keptCopyOf(const QEvent* event) {
  if (event->type() == QEvent::InputMethod)
    return event->clone();
  const auto* key = static_cast<const QKeyEvent*>(event);
  return new QKeyEvent(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                       key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                       key->isAutoRepeat(), key->count(), key->device());
}

// Input reaches a window of the toolkit first and is then passed to its widgets: it is held
// where it reaches a widget.
bool HeldInput::eventFilter(QObject* receiver, QEvent* event) {
  if (receiver == inTheWay) {
    if (event->type() == QEvent::Hide) {
      receiver->removeEventFilter(this);
      handOnLater();
    }
    return false;
  }
  if (!receiver->isWidgetType())
    return false;
  switch (event->type()) {
  case QEvent::ShortcutOverride:
    // Taken as the focus window's own key, so that a shortcut waits with the other keys
    // instead of acting now.
    event->accept();
    return true;
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::InputMethod:
    kept.push_back({receiver, std::unique_ptr<QEvent>(keptCopyOf(event))});
    event->accept();
    return true;
  case QEvent::Close:
    // A frame or a dialog, closed by its close button or key; pop-up menus and fly-over
    // windows close as they would.
    if (const Qt::WindowType type = static_cast<QWidget*>(receiver)->windowType();
        type != Qt::Window && type != Qt::Dialog)
      return false;
    if (std::find(closing.begin(), closing.end(), receiver) == closing.end())
      closing.emplace_back(static_cast<QWidget*>(receiver));
    event->ignore();
    return true;
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::NonClientAreaMouseButtonPress:
  case QEvent::NonClientAreaMouseButtonRelease:
  case QEvent::NonClientAreaMouseButtonDblClick:
  case QEvent::Wheel:
  case QEvent::ContextMenu:
  case QEvent::Shortcut:
  case QEvent::TouchBegin:
  case QEvent::TouchUpdate:
  case QEvent::TouchEnd:
  case QEvent::TabletPress:
  case QEvent::TabletRelease:
    event->accept();
    return true;
  case QEvent::DragEnter:
  case QEvent::DragMove:
  case QEvent::Drop:
    event->ignore();  // the source keeps what it offered
    return true;
  default:
    return false;
  }
}

// A modal window shown meanwhile, such as a box that reports a failed print, is answered
// first: the keys go on once it has gone, as typing ahead does.
void HeldInput::handOn() {
  if (QWidget* modal = QApplication::activeModalWidget()) {
    inTheWay = modal;
    modal->installEventFilter(this);
    connect(modal, &QObject::destroyed, this, &HeldInput::handOnLater);
    return;
  }
  std::vector<Kept> keys = std::move(kept);
  const std::vector<QPointer<QWidget>> windows = std::move(closing);
  delete this;
  for (const Kept& key : keys)
    if (key.receiver)
      QApplication::sendEvent(key.receiver, key.event.get());
  for (const QPointer<QWidget>& window : windows)
    if (window)
      window->close();
}

InputHold::InputHold() : held(new HeldInput) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

InputHold::~InputHold() {
  const int savedErrno = errno;  // the failure that ended the wait, for the caller to report
  QApplication::restoreOverrideCursor();
  held->release();
  errno = savedErrno;
}
