/*
 * Each handler owns one event filter, installs it on every attached window's widget, and routes
 * every filtered event to dispatchHandlerEvent. Attachments record window and widget pairs so that
 * the filter can be removed again.
 */
#include "IHandler.h"

#include <QAbstractScrollArea>
#include <algorithm>

#include "IWindow.h"
#include "LayerMessage.h"

class IHandler::EventFilter : public QObject {
public:
  explicit EventFilter(IHandler& handler) : handler(handler) {}

  bool eventFilter(QObject*, QEvent* event) override {
    return handler.dispatchHandlerEvent(*event);
  }

private:
  IHandler& handler;
};

IHandler::IHandler() : filter(std::make_unique<EventFilter>(*this)) {}

// The widgets forget a filter that is destroyed.
IHandler::~IHandler() = default;

IHandler& IHandler::handleEventsFor(IWindow* window) {
  QWidget* widget = window->widget();
  if (widget == nullptr)
    throw layerError<IInvalidRequest>(LayerMessage::windowGone);
  std::vector<QWidget*> widgets{widget};
  // A scroll area's viewport gets the content's own events, so it is filtered too, and such a
  // window yields two attachments.
  if (auto* scrolling = qobject_cast<QAbstractScrollArea*>(widget))
    widgets.push_back(scrolling->viewport());
  for (QWidget* each : widgets) {
    each->installEventFilter(filter.get());
    attachments.push_back({window, each});
  }
  return *this;
}

IHandler& IHandler::stopHandlingEventsFor(IWindow* window) {
  for (const Attachment& attachment : attachments) {
    // The QPointer is null once its widget is destroyed, so removal is skipped for that widget,
    // but its entry is still erased below.
    if (attachment.window == window && attachment.widget)
      attachment.widget->removeEventFilter(filter.get());
  }
  attachments.erase(std::remove_if(attachments.begin(), attachments.end(),
                                   [window](const Attachment& a) { return a.window == window; }),
                    attachments.end());
  return *this;
}
