#include "IFrameWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFocusEvent>
#include <QMainWindow>
#include <QStyle>

#include "CodePageText.h"
#include "ICurrentApplication.h"

namespace {
// The frame's widget. Its close button asks the frame to close, as IFrameWindow::close does.
class FrameWidget : public QMainWindow {
public:
  FrameWidget(IFrameWindow& frame, QWidget* parent) : QMainWindow(parent), frame(frame) {}

protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    frame.close();
  }
  // The toolkit's own menu of a frame's tool bars, which could hide them, is not offered.
  QMenu* createPopupMenu() override { return nullptr; }
  // The frame itself takes no keys: its focus passes to its client.
  void focusInEvent(QFocusEvent* event) override {
    QMainWindow::focusInEvent(event);
    if (IWindow* client = frame.client(); client != nullptr && client->isValid())
      client->setFocus();
  }

private:
  IFrameWindow& frame;
};
} // namespace

static IWindowStyle currentDefaultStyle;

// Desktop coordinates have their origin at the lower left, the host's at the upper left.
static QRect hostGeometry(const IRectangle& rect) {
  const long desktopHeight = IWindow::desktopWindow()->size().height();
  const IPoint origin = rect.minXMinY();
  return QRect(static_cast<int>(origin.x()),
               static_cast<int>(desktopHeight - (origin.y() + rect.height())),
               static_cast<int>(rect.width()), static_cast<int>(rect.height()));
}

static void useDialogBackground(QWidget& widget) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window,
                   QApplication::style()->standardPalette().color(QPalette::Window));
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

IFrameWindow::IFrameWindow(const IResourceId& id, IWindow* parent, IWindow* owner,
                           const IRectangle& rect, const Style& style, const char* title)
    : closeRequests(new QObject) {
  auto* frameWidget = new FrameWidget(*this, parentWidgetFor(parent));
  attach(frameWidget, id.id());
  setTitle(title);
  frameWidget->setGeometry(hostGeometry(rect));
  if (style.contains(dialogBackground))
    useDialogBackground(*frameWidget);
  if (frameWidget->isWindow() && owner == nullptr)
    ICurrentApplication::current().addPrimaryWindow(*frameWidget);
  if (style.contains(IWindow::visible))
    show();
}

IFrameWindow::~IFrameWindow() = default;

IWindowStyle IFrameWindow::defaultStyle() {
  return currentDefaultStyle;
}

void IFrameWindow::setDefaultStyle(const Style& style) {
  currentDefaultStyle = style;
}

QMainWindow* IFrameWindow::mainWindow() const {
  return static_cast<QMainWindow*>(widget());
}

IFrameWindow& IFrameWindow::setClient(IWindow* client) {
  clientWindow = client;
  if (isValid() && client != nullptr && client->isValid()) {
    mainWindow()->takeCentralWidget();  // the former client stays its window's own
    mainWindow()->setCentralWidget(client->widget());
  }
  return *this;
}

IFrameWindow& IFrameWindow::setBorderWidth(unsigned long width) {
  sizingBorderWidth = width;
  return *this;
}

IFrameWindow& IFrameWindow::setBorderHeight(unsigned long height) {
  sizingBorderHeight = height;
  return *this;
}

IFrameWindow& IFrameWindow::setTitle(const char* title) {
  if (isValid())
    widget()->setWindowTitle(toQString(title));
  return *this;
}

IString IFrameWindow::title() const {
  return isValid() ? fromQString(widget()->windowTitle()) : IString();
}

unsigned long IFrameWindow::showModally() {
  QWidget* frameWidget = existingWidget();
  QEventLoop loop;
  QObject::connect(frameWidget, &QObject::destroyed, &loop, &QEventLoop::quit);
  modalLoop = &loop;
  show();
  loop.exec();
  modalLoop = nullptr;
  destroyWidget();
  return 0;
}

IFrameWindow& IFrameWindow::close() {
  existingWidget();  // a frame whose widget is gone has nothing to close
  QMetaObject::invokeMethod(
      closeRequests.get(), [this] { closeRequested(); }, Qt::QueuedConnection);
  return *this;
}

void IFrameWindow::closeRequested() {
  // A modal run closes the frame itself once its loop has returned.
  if (modalLoop != nullptr)
    modalLoop->quit();
  else
    destroyWidget();
}

void IFrameWindow::destroyWidget() {
  if (!isValid())
    return;
  hide();
  delete widget();
}
