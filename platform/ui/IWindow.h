#pragma once

#include <QPointer>
#include <QWidget>

#include "IColor.h"
#include "IFont.h"
#include "IGeometry.h"
#include "INotifier.h"
#include "IWindowStyle.h"

class WindowWatcher;

// A window of the window layer, wrapping one widget. The window announces:
// - IWindow::visible each time its widget is shown or hidden;
// - IWindow::command when a command (a menu choice) is addressed to it, with the command
//   event (IEvent) as event data, its command id in the low 16 bits of the first parameter;
// - IWindow::delete when its widget is destroyed. The C++ object outlives its widget: once the
//   widget is gone, the window is no longer valid and reports itself hidden.
class IWindow : public INotifier {
public:
  static const INotificationId commandId;
  static const INotificationId visibleId;
  static const INotificationId deleteId;

  using Style = IWindowStyle;
  static constexpr Style visible{0x80000000ul, 0};
  static constexpr Style group{0x00010000ul, 0};
  static constexpr Style tabStop{0x00020000ul, 0};

  ~IWindow() override;

  // The desktop: the parent of every primary window. It has no widget of its own.
  static IWindow* desktopWindow();

  unsigned long id() const { return windowId; }
  QWidget* widget() const { return qwidget; }
  bool isValid() const { return !qwidget.isNull(); }
  virtual ISize size() const;

  IWindow& enableNotification(bool enable = true) override;
  IWindow& setFocus();
  IWindow& enable(bool enabled = true);
  virtual IWindow& setFont(const IFont& font);
  IWindow& setForegroundColor(const IColor& color);
  IWindow& setBackgroundColor(const IColor& color);
  IWindow& setBorderColor(const IColor& color);
  IWindow& setMinimumSize(const ISize& size);
  ISize minimumSize() const;

  bool isVisible() const;
  virtual IWindow& show(bool visible = true);
  IWindow& hide() { return show(false); }

  // Hands a command to this window, as its pop-up menu does with a choice.
  IWindow& handleCommand(unsigned short commandId);

protected:
  IWindow() = default;
  // Takes `widget` as this window's own: watches it for show, hide and destruction, and
  // destroys it with the window object if it still exists then.
  void attach(QWidget* widget, unsigned long id);
  // The window's widget, for an operation that cannot do without it: throws IInvalidRequest
  // once the widget is gone.
  QWidget* existingWidget() const;
  // The widget that a child window of this one is placed in.
  virtual QWidget* childParent() const { return qwidget; }
  friend QWidget* parentWidgetFor(const IWindow* parent);

private:
  friend class WindowWatcher;
  void widgetDestroyed();

  QPointer<QWidget> qwidget;
  WindowWatcher* watcher = nullptr;
  unsigned long windowId = 0;
};

// The widget in which a child of `parent` is placed: none for the desktop.
QWidget* parentWidgetFor(const IWindow* parent);
