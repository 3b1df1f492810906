#pragma once

#include <memory>

#include "IResourceId.h"
#include "IString.h"
#include "IWindow.h"

class QEventLoop;
class QMainWindow;

// A frame window: a main window with a client, tool bars and an info area; a top-level window
// when its parent is the desktop. Closing it hides it and destroys its widget; the object stays.
// The frame takes no keys itself: its focus passes to its client.
class IFrameWindow : public IWindow {
public:
  // Gives the frame the system's dialog-background colour.
  static constexpr Style dialogBackground{0x1000ul, 0};

  // `rect` is in desktop coordinates. The frame is hidden unless `style` holds IWindow::visible.
  IFrameWindow(const IResourceId& id, IWindow* parent, IWindow* owner, const IRectangle& rect,
               const Style& style, const char* title);
  ~IFrameWindow() override;

  static Style defaultStyle();
  static void setDefaultStyle(const Style& style);

  // The frame's widget, on which tool bars and the info area are placed.
  QMainWindow* mainWindow() const;
  IFrameWindow& setClient(IWindow* client);
  IWindow* client() const { return clientWindow; }
  // The host's window manager draws the sizing border at its own thickness; the values are
  // only kept.
  IFrameWindow& setBorderWidth(unsigned long width);
  IFrameWindow& setBorderHeight(unsigned long height);
  unsigned long borderWidth() const { return sizingBorderWidth; }
  unsigned long borderHeight() const { return sizingBorderHeight; }
  IFrameWindow& setTitle(const char* title);
  IString title() const;

  // Shows the frame and runs a modal loop until the frame is closed; returns 0.
  unsigned long showModally();
  // Posts a close request and returns at once; the event loop carries it out. Throws
  // IInvalidRequest when the frame no longer exists.
  IFrameWindow& close();

private:
  void closeRequested();
  void destroyWidget();

  std::unique_ptr<QObject> closeRequests;  // posted requests die with the frame object
  QEventLoop* modalLoop = nullptr;
  IWindow* clientWindow = nullptr;
  unsigned long sizingBorderWidth = 0;
  unsigned long sizingBorderHeight = 0;
};
