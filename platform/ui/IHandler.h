#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class IWindow;
class QEvent;

// Sees the events of the windows it is attached to before they do, and may keep an event
// from them. A window's events are those of its widget and, for a scrolling widget, of the
// viewport that shows its content. A handler is attached to windows, not owned by them.
class IHandler {
public:
  IHandler();
  IHandler(const IHandler&) = delete;
  IHandler& operator=(const IHandler&) = delete;
  virtual ~IHandler();

  // Throws IInvalidRequest when the window's widget is gone.
  virtual IHandler& handleEventsFor(IWindow* window);
  // Safe also when the window's widget is gone.
  virtual IHandler& stopHandlingEventsFor(IWindow* window);

protected:
  // Returns true when the handler has dealt with `event`, which then goes no further.
  virtual bool dispatchHandlerEvent(QEvent& event) = 0;

private:
  class EventFilter;
  struct Attachment {
    IWindow* window;
    QPointer<QWidget> widget;
  };

  std::unique_ptr<EventFilter> filter;
  std::vector<Attachment> attachments;
};
