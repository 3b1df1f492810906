/*
 * Wraps one widget held through a QPointer, so the window notices when the widget is destroyed.
 * Attach installs a WindowWatcher, which turns the widget's program-made show and hide events and
 * its destroyed signal into announcements. Once the widget is gone, most setters do nothing, size
 * queries return an empty size, and existingWidget throws. The desktop window is a single static
 * with no widget, and its size comes from the primary screen.
 */
#include "IWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <initializer_list>

#include "IEvent.h"
#include "LayerMessage.h"

static const char commandText[] = "IWindow::command";
static const char visibleText[] = "IWindow::visible";
static const char deleteText[] = "IWindow::delete";
const INotificationId IWindow::commandId = commandText;
const INotificationId IWindow::visibleId = visibleText;
const INotificationId IWindow::deleteId = deleteText;

// The window system's command message, carried by the event of IWindow::command.
static const unsigned long commandMessage = 0x20;

// Turns the widget's show, hide and destruction into the window's announcements.
class WindowWatcher : public QObject {
public:
  explicit WindowWatcher(IWindow& window) : window(window) {}

  bool eventFilter(QObject*, QEvent* event) override {
    // A window minimised or restored by the user keeps its visibility.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && !event->spontaneous())
      window.notifyObservers(IWindow::visibleId);
    // Returning false lets the widget still receive every event the watcher sees.
    return false;
  }

private:
  IWindow& window;
};

namespace {
class IDesktopWindow : public IWindow {
public:
  // This is the primary screen's full geometry, or an empty size when there is no screen.
  ISize size() const override {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
      return {};
    return {screen->geometry().width(), screen->geometry().height()};
  }
};
} // namespace

IWindow::~IWindow() {
  // Deleting a null QPointer does nothing, so a widget that is already gone is not deleted twice.
  // Deleting the widget emits destroyed and announces delete while the watcher, the connection's
  // context, still exists. Deleting the watcher first would silence that announcement.
  delete qwidget.data();
  delete watcher;
}

IWindow* IWindow::desktopWindow() {
  static IDesktopWindow desktop;
  return &desktop;
}

void IWindow::attach(QWidget* widget, unsigned long id) {
  qwidget = widget;
  windowId = id;
  // Windows are found by id, as the window system does, also by tests and other tools.
  widget->setObjectName(QString::number(id));
  // The watcher is the context of the destroyed connection, so deleting it also ends that
  // connection.
  watcher = new WindowWatcher(*this);
  widget->installEventFilter(watcher);
  QObject::connect(widget, &QObject::destroyed, watcher, [this] { widgetDestroyed(); });
}

QWidget* IWindow::existingWidget() const {
  if (!qwidget)
    throw layerError<IInvalidRequest>(LayerMessage::windowGone);
  return qwidget;
}

void IWindow::widgetDestroyed() {
  notifyObservers(deleteId);
}

// This is virtual because the desktop, which has no widget, reports its screen size instead.
ISize IWindow::size() const {
  if (!qwidget)
    return {};
  return {qwidget->width(), qwidget->height()};
}

IWindow& IWindow::enableNotification(bool enable) {
  INotifier::enableNotification(enable);
  return *this;
}

IWindow& IWindow::setFocus() {
  if (qwidget)
    qwidget->setFocus();
  return *this;
}

IWindow& IWindow::enable(bool enabled) {
  if (qwidget)
    qwidget->setEnabled(enabled);
  return *this;
}

IWindow& IWindow::setFont(const IFont& font) {
  if (qwidget)
    qwidget->setFont(font.qFont());
  return *this;
}

static QColor toQColor(const IColor& color) {
  return QColor(color.redMix(), color.greenMix(), color.blueMix());
}

static void setPaletteColor(QWidget& widget, std::initializer_list<QPalette::ColorRole> roles,
                            const IColor& color) {
  // The whole palette is read and written back, so roles that are not listed keep their colours.
  QPalette palette = widget.palette();
  for (QPalette::ColorRole role : roles)
    palette.setColor(role, toQColor(color));
  widget.setPalette(palette);
}

IWindow& IWindow::setForegroundColor(const IColor& color) {
  if (qwidget)
    setPaletteColor(*qwidget, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, color);
  return *this;
}

IWindow& IWindow::setBackgroundColor(const IColor& color) {
  if (!qwidget)
    return *this;
  setPaletteColor(*qwidget, {QPalette::Window, QPalette::Base, QPalette::Button}, color);
  // Without auto-fill, a child widget does not paint its Window colour behind itself.
  qwidget->setAutoFillBackground(true);
  return *this;
}

IWindow& IWindow::setBorderColor(const IColor& color) {
  // The selector is the widget's class name and the result replaces any earlier style sheet. For
  // example, a red border on a QLabel gives "QLabel { border: 1px solid #ff0000; }".
  if (qwidget)
    qwidget->setStyleSheet(QStringLiteral("%1 { border: 1px solid %2; }")
                               .arg(QString::fromLatin1(qwidget->metaObject()->className()),
                                    toQColor(color).name()));
  return *this;
}

IWindow& IWindow::setMinimumSize(const ISize& size) {
  if (qwidget)
    qwidget->setMinimumSize(static_cast<int>(size.width()), static_cast<int>(size.height()));
  return *this;
}

ISize IWindow::minimumSize() const {
  if (!qwidget)
    return {};
  return {qwidget->minimumWidth(), qwidget->minimumHeight()};
}

bool IWindow::isVisible() const {
  // This is false once the widget is gone, as well as when the widget is hidden.
  return qwidget && qwidget->isVisible();
}

IWindow& IWindow::show(bool visible) {
  if (qwidget)
    qwidget->setVisible(visible);
  return *this;
}

IWindow& IWindow::handleCommand(unsigned short command) {
  // The event carries commandMessage with the command id in its first parameter. It lives only
  // during this call, so observers must not keep a pointer to it.
  const IEvent event(commandMessage, IEventParameter1(command));
  notifyObservers(INotificationEvent(commandId, *this, true, IEventData(&event)));
  return *this;
}

QWidget* parentWidgetFor(const IWindow* parent) {
  // The desktop's childParent returns its null widget, so children of the desktop, like those of a
  // null parent, get no parent widget.
  return parent == nullptr ? nullptr : parent->childParent();
}
