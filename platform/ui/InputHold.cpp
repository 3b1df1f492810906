#include "InputHold.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

// The input that holds keep, and the handing on of it once they have ended. There is one at a
// time, for the holds of a print come one after another, each write waiting on its own: a hold
// that begins while keys are still to be handed on keeps them before those typed during it.
// Until the last kept key has gone on, the user's input is held as during a hold, so that keys
// typed meanwhile go on behind the kept ones.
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
    QPointer<QWidget> window;  // the window it was typed into, or that is to be closed
    std::unique_ptr<QEvent> event;
  };

  HeldInput();
  ~HeldInput() override { current = nullptr; }
  bool hold(QObject* receiver, QEvent* event);
  bool isLive(const QEvent* event) const;
  void noteWindowChange(QObject* receiver, const QEvent* event);
  void handOn();
  void handOnLater();
  bool activeWhereTyped(QWidget* window);
  void closeAsThen(QWidget* window);
  void waitFor(QWidget* modal);
  void stopWaiting();
  void finish();

  static inline HeldInput* current = nullptr;
  int holds = 0;
  std::deque<Kept> kept;  // keys and close requests, in the order given
  std::vector<QPointer<QWidget>> closing;
  QPointer<QWidget> inTheWay;  // the modal window that the kept keys wait for
  QPointer<QWidget> activating;  // the window that is to become active again
  QTimer activation;
  const QEvent* handing = nullptr;  // the key that is going on now
  bool handingOn = false;
  bool handOnAsked = false;
  bool modalGone = false;
};

// How long the window system may take to make a window active again before the keys go on
// regardless.
constexpr std::chrono::milliseconds activationLimit(500);

HeldInput::HeldInput() {
  activation.setSingleShot(true);
  activation.setInterval(activationLimit);
  connect(&activation, &QTimer::timeout, this, [this] {
    activating = nullptr;
    handOnLater();
  });
}

// A key handed on is new, not the window system's, so that a shortcut in it acts as typed and
// it is told from keys typed while it goes on.
static QEvent* keptCopyOf(const QEvent* event) {
  switch (event->type()) {
  case QEvent::ContextMenu: {
    const auto* request = static_cast<const QContextMenuEvent*>(event);
    return new QContextMenuEvent(request->reason(), request->pos(), request->globalPos(),
                                 request->modifiers());
  }
  case QEvent::InputMethod: {
    const auto* input = static_cast<const QInputMethodEvent*>(event);
    auto* copy = new QInputMethodEvent(input->preeditString(), input->attributes());
    copy->setCommitString(input->commitString(), input->replacementStart(),
                          input->replacementLength());
    return copy;
  }
  default: {
    const auto* key = static_cast<const QKeyEvent*>(event);
    return new QKeyEvent(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                         key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                         key->isAutoRepeat(), key->count(), key->device());
  }
  }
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

// Whether a modal window stands in the way of `window`, so that the window system refuses to
// close it.
static bool blockedByModal(const QWidget* window) {
  const QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || modal == window)
    return false;
  if (modal->windowModality() == Qt::ApplicationModal)
    return true;
  for (const QWidget* owner = modal->parentWidget(); owner != nullptr;
       owner = owner->window()->parentWidget())
    if (owner->window() == window)
      return true;
  return false;
}

// The pointer's input, which a hold refuses. A window of the toolkit gets it first and refuses
// it there, before it gives the focus, arms a button or starts a selection for it; a widget
// refuses what is sent to it directly. A drag goes on without its press.
static bool refused(QEvent* event) {
  switch (event->type()) {
  case QEvent::MouseMove:
    if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
      return false;
    break;
  case QEvent::ContextMenu:
    // The menu key asks for a pop-up menu; a click's request is refused with the click.
    if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
      return false;
    break;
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
    break;
  case QEvent::DragEnter:
  case QEvent::DragMove:
  case QEvent::Drop:
    event->ignore();  // the source keeps what it offered
    return true;
  default:
    return false;
  }
  event->accept();
  return true;
}

bool HeldInput::eventFilter(QObject* receiver, QEvent* event) {
  noteWindowChange(receiver, event);
  if (receiver == inTheWay)
    return false;
  if (handingOn && !isLive(event))
    return clickedAtOnce(receiver, event);
  return hold(receiver, event);
}

// The user's input comes from the window system; the kept keys going on, and what they bring
// about, come from the program. An input method sends its text from the program too.
bool HeldInput::isLive(const QEvent* event) const {
  return event->spontaneous() || (event->type() == QEvent::InputMethod && event != handing);
}

// A modal window that goes, such as the box that reports a failed print, lets the kept keys go
// on, but may leave no window active; a window asked to become active again has become so.
void HeldInput::noteWindowChange(QObject* receiver, const QEvent* event) {
  if (event->type() == QEvent::Hide && receiver->isWidgetType() &&
      static_cast<QWidget*>(receiver)->isModal()) {
    modalGone = true;
    if (receiver == inTheWay) {
      stopWaiting();
      qApp->installEventFilter(this);  // keys typed from now on go behind the kept ones
      handOnLater();
    }
  } else if (event->type() == QEvent::WindowActivate && receiver == activating) {
    activation.stop();
    activating = nullptr;
    handOnLater();
  }
}

// Keys are held where they reach a widget, after the window has passed them to its focus
// widget or pop-up menu.
bool HeldInput::hold(QObject* receiver, QEvent* event) {
  if (refused(event))
    return true;
  if (!receiver->isWidgetType())
    return false;
  auto* widget = static_cast<QWidget*>(receiver);
  switch (event->type()) {
  case QEvent::ShortcutOverride:
    // Taken as the focus window's own key, so that a shortcut waits with the other keys
    // instead of acting now.
    event->accept();
    return true;
  case QEvent::ContextMenu:
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::InputMethod:
    kept.push_back({widget->window(), std::unique_ptr<QEvent>(keptCopyOf(event))});
    event->accept();
    return true;
  case QEvent::Close:
    // A frame or a dialog, closed by its close button or key; pop-up menus and fly-over
    // windows close as they would.
    if (widget->windowType() != Qt::Window && widget->windowType() != Qt::Dialog)
      return false;
    kept.push_back({widget, std::make_unique<QCloseEvent>()});
    event->ignore();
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

// What was kept goes on from the event loop; until then the input stays held.
void HeldInput::end() {
  if (--holds > 0)
    return;
  if (kept.empty() && closing.empty())
    finish();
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
// first, with the input it takes as usual: the keys go on once it has gone, as typing ahead
// does.
void HeldInput::waitFor(QWidget* modal) {
  qApp->removeEventFilter(this);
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

// Shortcuts, mnemonics and menu letters act only in the active window. Where a modal window
// has gone and left none of the program's windows active, as some window managers do and X
// without one, the window that the keys were typed into is made active again before they go
// on.
bool HeldInput::activeWhereTyped(QWidget* window) {
  if (activation.isActive())
    return false;
  if (!std::exchange(modalGone, false) || window == nullptr || !window->isVisible() ||
      QApplication::activeWindow() != nullptr || QApplication::activeModalWidget() != nullptr)
    return true;
  activating = window;
  window->activateWindow();
  activation.start();
  return false;
}

// A close request kept with the keys acts as it would have then: where the keys before it
// opened a modal window in its way, it is refused; otherwise the window closes once the keys
// typed before it are done, and those typed into it after it are dropped.
void HeldInput::closeAsThen(QWidget* window) {
  if (window == nullptr || blockedByModal(window))
    return;
  if (std::find(closing.begin(), closing.end(), window) == closing.end())
    closing.emplace_back(window);
  // Keys typed into the window after the request would have found it closed.
  kept.erase(std::remove_if(kept.begin(), kept.end(),
                            [window](const Kept& key) { return key.window == window; }),
             kept.end());
}

// Hands the keys on one at a time, each from a pass of the event loop of its own, so that what
// one does, such as opening a dialog, has happened before the next; the next is asked for
// before this one goes, so that it also goes from the loop of a dialog that this one opens.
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
  if (kept.empty()) {
    finish();
    return;
  }
  if (kept.front().event->type() != QEvent::Close && !activeWhereTyped(kept.front().window))
    return;  // once it is active, or the window system has let the time pass
  const Kept next = std::move(kept.front());
  kept.pop_front();
  handOnLater();
  if (next.event->type() == QEvent::Close) {
    closeAsThen(next.window);
    return;
  }
  const QPointer<HeldInput> self(this);
  handing = next.event.get();
  handOnAsTypedNow(next.window, next.event.get());  // may outlast this object
  if (self)
    handing = nullptr;
}

// The input goes back to normal, and the windows whose closing waited for the keys close.
void HeldInput::finish() {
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
