#include "InputHold.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <memory>
#include <vector>

// The input that holds keep, and the handing on of it once they have ended. There is one at a
// time, for the holds of a print come one after another, each write waiting on its own: a hold
// that begins while keys are still to be handed on keeps them before those typed during it.
class HeldInput : public QObject {
public:
  static HeldInput* begin();
  // Ends a hold; once the last has ended, what was kept goes on when the program is back in
  // its event loop.
  void end();

protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

private:
  struct Kept {
    QPointer<QWidget> window;  // the window it was typed into
    std::unique_ptr<QEvent> event;
  };

  HeldInput() = default;
  ~HeldInput() override { current = nullptr; }
  bool hold(QObject* receiver, QEvent* event);
  void handOn();
  void handOnLater();
  void waitFor(QWidget* modal);
  void stopWaiting();

  static inline HeldInput* current = nullptr;
  int holds = 0;
  std::deque<Kept> kept;
  std::vector<QPointer<QWidget>> closing;
  QPointer<QWidget> inTheWay;  // the modal window that the kept keys wait for
  bool handingOn = false;
  bool handOnAsked = false;
};

// A key handed on is new, not the window system's, so that a shortcut in it acts as typed.
static QEvent* keptCopyOf(const QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
    return event->clone();
  const auto* key = static_cast<const QKeyEvent*>(event);
  return new QKeyEvent(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                       key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                       key->isAutoRepeat(), key->count(), key->device());
}

// A button's mnemonic presses it and clicks it a moment later. One handed on clicks it at once,
// so that the keys after it find what the click did.
static bool clickedAtOnce(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::Shortcut || static_cast<QShortcutEvent*>(event)->isAmbiguous())
    return false;
  auto* button = qobject_cast<QAbstractButton*>(receiver);
  if (button == nullptr)
    return false;
  button->click();
  return true;
}

// The window that takes keys now, as the window system hands them on: a modal window, else the
// active one, else the one they were typed into.
static QWindow* keyboardWindow(QWidget* typedInto) {
  QWidget* window = QApplication::activeModalWidget();
  if (window == nullptr)
    window = QApplication::activeWindow();
  if (window == nullptr)
    window = typedInto;
  return window == nullptr ? nullptr : window->windowHandle();
}

// Hands a kept key on as the window system would now: the window passes it to its focus widget,
// or to an open pop-up menu, so that a focus move or a menu that an earlier key brought about
// takes it. Text from an input method goes to the focus widget itself.
static void handOnAsTypedNow(QWidget* typedInto, QEvent* event) {
  QWindow* window = keyboardWindow(typedInto);
  if (window == nullptr)
    return;
  QObject* receiver = event->type() == QEvent::InputMethod ? window->focusObject() : window;
  QApplication::sendEvent(receiver, event);
}

bool HeldInput::eventFilter(QObject* receiver, QEvent* event) {
  if (receiver == inTheWay) {
    if (event->type() == QEvent::Hide) {
      stopWaiting();
      handOnLater();
    }
    return false;
  }
  return handingOn ? clickedAtOnce(receiver, event) : hold(receiver, event);
}

// Input reaches a window of the toolkit first and is then passed to its widgets: it is held
// where it reaches a widget.
bool HeldInput::hold(QObject* receiver, QEvent* event) {
  if (!receiver->isWidgetType())
    return false;
  switch (event->type()) {
  case QEvent::ShortcutOverride:
    // Taken as the focus window's own key, so that a shortcut waits with the other keys
    // instead of acting now.
    event->accept();
    return true;
  case QEvent::ContextMenu:
    // The menu key asks for a pop-up menu; a click's request is refused with the click.
    if (static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Keyboard) {
      event->accept();
      return true;
    }
    [[fallthrough]];
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::InputMethod:
    kept.push_back({static_cast<QWidget*>(receiver)->window(),
                    std::unique_ptr<QEvent>(keptCopyOf(event))});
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

HeldInput* HeldInput::begin() {
  if (current == nullptr)
    current = new HeldInput;
  if (current->holds++ == 0) {
    current->stopWaiting();
    current->handingOn = false;
    qApp->installEventFilter(current);
  }
  return current;
}

void HeldInput::end() {
  if (--holds > 0)
    return;
  qApp->removeEventFilter(this);
  if (kept.empty() && closing.empty())
    delete this;
  else
    handOnLater();
}

// Asks once for the next step, so that the keys go on one at a time.
void HeldInput::handOnLater() {
  if (handOnAsked)
    return;
  handOnAsked = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        handOnAsked = false;
        handOn();
      },
      Qt::QueuedConnection);
}

// A modal window shown meanwhile, such as a box that reports a failed print, is answered
// first: the keys go on once it has gone, as typing ahead does.
void HeldInput::waitFor(QWidget* modal) {
  inTheWay = modal;
  modal->installEventFilter(this);
  connect(modal, &QObject::destroyed, this, [this] { handOnLater(); });
}

void HeldInput::stopWaiting() {
  if (!inTheWay)
    return;
  inTheWay->removeEventFilter(this);
  disconnect(inTheWay, nullptr, this, nullptr);
  inTheWay = nullptr;
}

// Hands the keys on one at a time, each from a pass of the event loop of its own, so that what
// one does, such as opening a dialog, has happened before the next; the next is asked for
// before this one goes, so that it also goes from the loop of a dialog that this one opens.
// Windows are closed once the keys are done.
void HeldInput::handOn() {
  if (holds > 0)
    return;  // a hold that began meanwhile hands them on when it ends
  if (!handingOn) {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      waitFor(modal);
      return;
    }
    handingOn = true;
    qApp->installEventFilter(this);
  }
  if (!kept.empty()) {
    const Kept key = std::move(kept.front());
    kept.pop_front();
    handOnLater();
    handOnAsTypedNow(key.window, key.event.get());  // may outlast this object
    return;
  }
  qApp->removeEventFilter(this);
  const std::vector<QPointer<QWidget>> windows = std::move(closing);
  delete this;
  for (const QPointer<QWidget>& window : windows)
    if (window)
      window->close();
}

InputHold::InputHold() : held(HeldInput::begin()) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

InputHold::~InputHold() {
  const int savedErrno = errno;  // the failure that ended the wait, for the caller to report
  QApplication::restoreOverrideCursor();
  held->end();
  errno = savedErrno;
}
