#include "HoldFilter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QShortcutEvent>

#include <utility>

namespace {
// Kept input is a copy made by the program, not the window system's, so that a shortcut in a
// key acts when it goes on and it is told from the user's input meanwhile.
std::unique_ptr<QEvent> keptCopyOf(const QEvent* event) {
  switch (event->type()) {
  case QEvent::Close:
    return std::make_unique<QCloseEvent>();
  case QEvent::ContextMenu: {
    const auto* request = static_cast<const QContextMenuEvent*>(event);
    return std::make_unique<QContextMenuEvent>(request->reason(), request->pos(),
                                               request->globalPos(), request->modifiers());
  }
  case QEvent::InputMethod: {
    const auto* input = static_cast<const QInputMethodEvent*>(event);
    auto copy = std::make_unique<QInputMethodEvent>(input->preeditString(), input->attributes());
    copy->setCommitString(input->commitString(), input->replacementStart(),
                          input->replacementLength());
    return copy;
  }
  default: {
    const auto* key = static_cast<const QKeyEvent*>(event);
    return std::make_unique<QKeyEvent>(key->type(), key->key(), key->modifiers(),
                                       key->nativeScanCode(), key->nativeVirtualKey(),
                                       key->nativeModifiers(), key->text(), key->isAutoRepeat(),
                                       key->count(), key->device());
  }
  }
}

// A button's mnemonic presses it and clicks it a moment later. One in kept input clicks it at
// once, so that the keys after it find what the click did.
bool clickedAtOnce(QObject* receiver, const QEvent* event) {
  if (event->type() != QEvent::Shortcut ||
      static_cast<const QShortcutEvent*>(event)->isAmbiguous())
    return false;
  auto* button = qobject_cast<QAbstractButton*>(receiver);
  if (button == nullptr)
    return false;
  button->click();
  return true;
}

bool isDrag(const QEvent* event) {
  return event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
         event->type() == QEvent::Drop;
}

// Every control takes composed text while input is held: the input method then composes a
// dead key with the next key for whichever control has the keyboard.
bool saysItTakesComposedText(QEvent* event) {
  auto* query = static_cast<QInputMethodQueryEvent*>(event);
  if (query->queries() != Qt::ImEnabled)
    return false;
  query->setValue(Qt::ImEnabled, true);
  query->accept();
  return true;
}
} // namespace

HoldFilter::HoldFilter(std::function<void(Kept)> keep) : keep(std::move(keep)) {}

void HoldFilter::sortFrom(Sorting next) {
  const bool wasSorting = std::exchange(sorting, next) != Sorting::nothing;
  if (wasSorting == (next != Sorting::nothing) || qApp == nullptr)
    return;
  if (next == Sorting::nothing)
    qApp->removeEventFilter(this);
  else
    qApp->installEventFilter(this);
  QGuiApplication::inputMethod()->update(Qt::ImEnabled);  // asks the control with the keyboard
}

void HoldFilter::sendOn(QObject* receiver, QEvent* event) {
  const QScopedValueRollback<const QEvent*> marked(goingOn, event);
  QCoreApplication::sendEvent(receiver, event);
}

// The user's input comes from the window system; kept input going on, and what it brings about,
// comes from the program. An input method sends its text from the program too.
bool HoldFilter::isTheUsers(const QEvent* event) const {
  return event->spontaneous() || (event->type() == QEvent::InputMethod && event != goingOn);
}

bool HoldFilter::eventFilter(QObject* receiver, QEvent* event) {
  if (event->type() == QEvent::InputMethodQuery)
    return saysItTakesComposedText(event);
  if (sorting == Sorting::theUsers && !isTheUsers(event))
    return clickedAtOnce(receiver, event);
  switch (sort(receiver, event)) {
  case Sorted::passed:
    return false;
  case Sorted::refused:
    event->setAccepted(!isDrag(event));  // the source of a drag keeps what it offered
    return true;
  case Sorted::kept: {
    auto* widget = static_cast<QWidget*>(receiver);
    const bool closing = event->type() == QEvent::Close;
    keep({closing ? widget : widget->window(), keptCopyOf(event)});
    event->setAccepted(!closing);  // the window stays open for now
    return true;
  }
  }
  return false;
}

// The pointer's input is refused where it first reaches the program, in a window of the
// toolkit, before the toolkit gives the focus, arms a button or starts a selection for it; a
// widget refuses what is sent to it directly. Keys are kept where they reach a widget, after the
// window has passed them to its focus widget or pop-up menu.
HoldFilter::Sorted HoldFilter::sort(QObject* receiver, const QEvent* event) {
  switch (event->type()) {
  case QEvent::MouseMove:
    // A drag goes on without its press; a move alone is no input to refuse.
    return static_cast<const QMouseEvent*>(event)->buttons() == Qt::NoButton ? Sorted::passed
                                                                              : Sorted::refused;
  case QEvent::ContextMenu:
    // The menu key asks for a pop-up menu; a click's request is refused with the click.
    if (static_cast<const QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Keyboard)
      return Sorted::refused;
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
  case QEvent::DragEnter:
  case QEvent::DragMove:
  case QEvent::Drop:
    return Sorted::refused;
  default:
    break;
  }
  if (!receiver->isWidgetType())
    return Sorted::passed;
  switch (event->type()) {
  case QEvent::ShortcutOverride:
    // Taken as the focus widget's own key, so that a shortcut waits with its key instead of
    // acting now.
    return Sorted::refused;
  case QEvent::ContextMenu:
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::InputMethod:
    return Sorted::kept;
  case QEvent::Close: {
    // A frame or a dialog, closed by its close button or key; pop-up menus and fly-over
    // windows close as they would.
    const Qt::WindowType type = static_cast<QWidget*>(receiver)->windowType();
    return type == Qt::Window || type == Qt::Dialog ? Sorted::kept : Sorted::passed;
  }
  default:
    return Sorted::passed;
  }
}
