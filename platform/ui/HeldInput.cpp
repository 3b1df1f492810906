#include "HeldInput.h"

#include <QApplication>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {
// Whether a key typed into `window` would reach it now: it is the active window, or a modal
// window that the keys before it opened over it is. A window that has gone or been hidden is
// not waited for: its keys go where the keyboard is.
bool keyboardReaches(const QWidget* window) {
  if (window == nullptr || !window->isVisible())
    return true;
  const QWidget* active = QApplication::activeWindow();
  return active != nullptr && (active == window || active == QApplication::activeModalWidget());
}

// Hands a kept key on as the window system would now: the window passes it to its focus widget,
// or to an open pop-up menu, so that a focus move or a menu that an earlier key brought about
// takes it. Text from an input method goes to the focus widget itself.
QObject* receiverOf(QWidget* typedInto, const QEvent* event) {
  QWidget* window = QApplication::activeModalWidget();
  if (window == nullptr)
    window = QApplication::activeWindow();
  if (window == nullptr)
    window = typedInto;
  QWindow* handle = window == nullptr ? nullptr : window->windowHandle();
  if (handle == nullptr)
    return nullptr;
  return event->type() == QEvent::InputMethod ? handle->focusObject() : handle;
}

// Whether a modal window stands in the way of `window`, so that the window system refuses to
// close it.
bool blockedByModal(const QWidget* window) {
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
} // namespace

HeldInput& HeldInput::ofTheApplication() {
  static QPointer<HeldInput> held;
  if (held.isNull())
    held = new HeldInput(qApp);
  return *held;
}

HeldInput::HeldInput(QObject* application)
    : QObject(application), filter([this](HoldFilter::Kept input) {
        kept.push_back(std::move(input));
      }) {
  nextStep.setSingleShot(true);
  nextStep.setInterval(0);
  connect(&nextStep, &QTimer::timeout, this, &HeldInput::step);
}

void HeldInput::beginHold() {
  if (holds++ == 0)
    hold();
}

void HeldInput::endHold() {
  if (--holds > 0)
    return;
  if (kept.empty() && closing.empty())
    finish();
  else
    nextStep.start();
}

void HeldInput::hold() {
  phase = Phase::holding;
  watch(nullptr);
  filter.sortAll();
}

// A modal window that stands there as the wait ends, such as the box that reports a failed
// print, is answered first, with the input it takes as usual: the keys go on once it has gone,
// as typing ahead does.
void HeldInput::waitFor(QWidget* window) {
  phase = Phase::waitingForModal;
  modal = window;
  filter.sortNothing();
  watch(window);
  connect(window, &QObject::destroyed, this, [this] {
    if (phase == Phase::waitingForModal)
      modalGone();
  });
}

// Shortcuts, mnemonics and menu letters act only in the active window, so the keys wait until
// theirs has the keyboard again. Where a modal window that had the keyboard has gone and left
// none of the program's windows active, as some window managers do and X without one, the
// window is made active again; where the user has turned to another program, the keyboard is
// left there.
void HeldInput::waitForWindow(QWidget* window) {
  if (std::exchange(keyboardLeftByModal, false) && QApplication::activeWindow() == nullptr)
    window->activateWindow();
  phase = Phase::waitingForWindow;
  filter.sortTheUsers();
  watch(qApp);
}

void HeldInput::handOn() {
  phase = Phase::handingOn;
  filter.sortTheUsers();
  watch(qApp);
}

// The input goes back to normal, and the windows whose closing waited for the keys close.
void HeldInput::finish() {
  phase = Phase::free;
  watch(nullptr);
  filter.sortNothing();
  for (const QPointer<QWidget>& window : std::exchange(closing, {}))
    if (window)
      window->close();
}

void HeldInput::step() {
  switch (phase) {
  case Phase::free:
  case Phase::waitingForModal:
    return;
  case Phase::holding:
    if (holds > 0)
      return;  // a hold that began meanwhile hands them on when it ends
    if (QWidget* window = QApplication::activeModalWidget()) {
      waitFor(window);
      return;
    }
    handOn();
    break;
  case Phase::waitingForWindow:
  case Phase::handingOn:
    break;
  }
  handOnNext();
}

// Hands the next key on, from a pass of the event loop of its own, so that what the one before
// did, such as opening a dialog, has happened; the step after it is asked for before it goes,
// so that it also goes from the loop of a dialog that this one opens.
void HeldInput::handOnNext() {
  if (kept.empty()) {
    finish();
    return;
  }
  const bool closes = kept.front().event->type() == QEvent::Close;
  if (!closes && !keyboardReaches(kept.front().window)) {
    waitForWindow(kept.front().window);
    return;
  }
  if (phase == Phase::waitingForWindow)
    handOn();
  keyboardLeftByModal = false;
  const HoldFilter::Kept next = std::move(kept.front());
  kept.pop_front();
  nextStep.start();
  if (closes)
    closeAsThen(next.window);
  else if (QObject* receiver = receiverOf(next.window, next.event.get()))
    filter.sendOn(receiver, next.event.get());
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
                            [window](const HoldFilter::Kept& key) { return key.window == window; }),
             kept.end());
}

// Notes what the keys wait for: the modal window before them going, and their window taking
// the keyboard again.
bool HeldInput::eventFilter(QObject* target, QEvent* event) {
  if (!target->isWidgetType())
    return false;
  const auto* widget = static_cast<const QWidget*>(target);
  switch (event->type()) {
  case QEvent::Hide:
    if (widget->isModal())
      modalHidden(*widget);
    [[fallthrough]];
  case QEvent::Show:
  case QEvent::WindowActivate:
  case QEvent::WindowDeactivate:
    if (phase == Phase::waitingForWindow && widget->isWindow())
      nextStep.start();
    break;
  default:
    break;
  }
  return false;
}

void HeldInput::modalHidden(const QWidget& window) {
  keyboardLeftByModal = QGuiApplication::focusWindow() != nullptr;
  if (phase == Phase::waitingForModal && &window == modal)
    modalGone();
}

// The next step decides what follows, as at the end of the wait; keys typed from now on go
// behind the kept ones.
void HeldInput::modalGone() {
  hold();
  nextStep.start();
}

void HeldInput::watch(QObject* target) {
  if (watched == target)
    return;
  if (watched)
    watched->removeEventFilter(this);
  watched = target;
  if (target)
    target->installEventFilter(this);
}
