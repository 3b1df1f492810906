#include "IFlyOverHelpHandler.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <optional>

#include "CodePageText.h"
#include "ICurrentApplication.h"
#include "IFont.h"
#include "IInfoArea.h"
#include "IWindow.h"

// How long the pointer must stay still before the help follows it.
static constexpr int restMilliseconds = 300;

// The window id that the layer gives a widget as its object name, if it has one.
static std::optional<unsigned long> windowIdOf(const QWidget& widget) {
  bool isId = false;
  const unsigned long id = widget.objectName().toULong(&isId);
  return isId ? std::optional<unsigned long>(id) : std::nullopt;
}

// Tells the handler when the pointer has rested over the frame, or left it, or the frame's
// activation changed.
class PointerWatcher : public QObject {
public:
  PointerWatcher(IFlyOverHelpHandler& handler, QWidget* frame) : frame(frame) {
    rest.setSingleShot(true);
    rest.setInterval(restMilliseconds);
    QObject::connect(&rest, &QTimer::timeout, this, [&handler] { handler.pointerRested(); });
    // Watching the application also reaches the inner parts of controls, made at any time.
    QCoreApplication::instance()->installEventFilter(this);
  }

  bool eventFilter(QObject* object, QEvent* event) override {
    if (isWatched(event->type()) && isInFrame(object))
      rest.start();
    return false;
  }

  // The id of the window under the pointer, or of the nearest window around it that has one,
  // while the pointer is over the active frame.
  std::optional<unsigned long> windowIdUnderPointer() const {
    if (!frame || !frame->isActiveWindow())
      return std::nullopt;
    for (QWidget* window = QApplication::widgetAt(QCursor::pos()); isInFrame(window);
         window = window->parentWidget())
      if (const std::optional<unsigned long> id = windowIdOf(*window))
        return id;
    return std::nullopt;
  }

  QWidget* frameWidget() const { return frame; }

private:
  static bool isWatched(QEvent::Type type) {
    return type == QEvent::Enter || type == QEvent::Leave || type == QEvent::MouseMove ||
           type == QEvent::WindowActivate || type == QEvent::WindowDeactivate;
  }

  bool isInFrame(QObject* object) const {
    if (!frame || object == nullptr || !object->isWidgetType())
      return false;
    auto* widget = static_cast<QWidget*>(object);
    return widget == frame || frame->isAncestorOf(widget);
  }

  QPointer<QWidget> frame;
  QTimer rest;
};

// A small window in the look of a tool tip, owned by the frame's widget.
static QLabel* makeFlyWindow(QWidget* frame) {
  auto* window = new QLabel(frame, Qt::ToolTip);
  window->setTextFormat(Qt::PlainText);
  window->setPalette(QToolTip::palette());
  window->setForegroundRole(QPalette::ToolTipText);
  window->setBackgroundRole(QPalette::ToolTipBase);
  window->setAutoFillBackground(true);
  window->setFrameStyle(QFrame::Box | QFrame::Plain);
  window->setMargin(2);
  return window;
}

// Below and to the right of the pointer, clear of its shape; where that would leave the
// screen, against the screen's right edge, and above the pointer rather than below.
static QPoint flyWindowPlace(const QSize& size) {
  const QPoint pointer = QCursor::pos();
  QPoint place = pointer + QPoint(12, 20);
  const QScreen* screen = QGuiApplication::screenAt(pointer);
  if (screen == nullptr)
    screen = QGuiApplication::primaryScreen();
  if (screen == nullptr)
    return place;
  const QRect room = screen->availableGeometry();
  if (place.x() + size.width() > room.x() + room.width())
    place.setX(std::max(room.x(), room.x() + room.width() - size.width()));
  if (place.y() + size.height() > room.y() + room.height())
    place.setY(std::max(room.y(), pointer.y() - 4 - size.height()));
  return place;
}

IFlyOverHelpHandler::IFlyOverHelpHandler(IWindow* frame, unsigned long flyTextOffset,
                                         unsigned long longTextOffset)
    : watcher(std::make_unique<PointerWatcher>(*this, frame ? frame->widget() : nullptr)),
      flyWindow(makeFlyWindow(watcher->frameWidget())),
      flyTextOffset(flyTextOffset), longTextOffset(longTextOffset) {}

IFlyOverHelpHandler::~IFlyOverHelpHandler() {
  delete flyWindow.data();
}

IFlyOverHelpHandler& IFlyOverHelpHandler::setLongTextControl(IInfoArea* control) {
  longText = control;
  return *this;
}

IFlyOverHelpHandler& IFlyOverHelpHandler::setFont(const IFont& font) {
  if (flyWindow)
    flyWindow->setFont(font.qFont());
  return *this;
}

void IFlyOverHelpHandler::pointerRested() {
  const std::optional<unsigned long> id = watcher->windowIdUnderPointer();
  if (!id) {
    hideFlyText();
    return;
  }
  const IDynamicLinkLibrary& texts = ICurrentApplication::current().userResourceLibrary();
  showFlyText(texts.loadString(*id + flyTextOffset));
  if (longText != nullptr)
    longText->setText(texts.loadString(*id + longTextOffset).c_str());
}

void IFlyOverHelpHandler::showFlyText(const IString& text) {
  if (text.empty()) {
    hideFlyText();
    return;
  }
  if (!flyWindow)
    return;
  flyWindow->setText(toQString(text));
  flyWindow->adjustSize();
  // Placed again once shown, when the size of a frame around it, if any, is known.
  flyWindow->move(flyWindowPlace(flyWindow->frameGeometry().size()));
  flyWindow->show();
  flyWindow->move(flyWindowPlace(flyWindow->frameGeometry().size()));
}

void IFlyOverHelpHandler::hideFlyText() {
  if (flyWindow)
    flyWindow->hide();
}
