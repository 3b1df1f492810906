#pragma once

#include <utility>
#include <vector>

#include "IFrameWindow.h"
#include "IString.h"
#include "PartConnection.h"

class IAnimatedButton;
class IEntryField;
class IGroupBox;
class IInfoArea;
class IMultiCellCanvas;
class IMultiLineEdit;
class IPopUpMenu;
class IToolBar;
class IToolBarButton;

// The main window "Orvane": the phrase field, the result field, the tool bar and the
// connections that wire them to the actions.
class QKOrvane : public IFrameWindow {
public:
  static const INotificationId readyId;

  static IRectangle defaultFramingSpec();
  static IFrameWindow::Style defaultStyle();
  static IString defaultTitle();

  QKOrvane(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
           const IFrameWindow::Style& style, const char* title);
  ~QKOrvane() override;

  virtual QKOrvane& initializePart();
  virtual bool makeConnections();

  void initGlyphTable();
  void generateBanner();

private:
  friend struct QKOrvaneInspector;

  template <class Source, class Target>
  void wire(PartConnection<Source, Target>* connection, Source* source, Target* target,
            INotifier& notifier, ConnectionTrigger trigger,
            typename PartConnection<Source, Target>::Action action);

  template <class Connection>
  void create(Connection*& member);
  void buildToolBar();
  void dressToolBar();

  IMultiCellCanvas* clientCanvas = nullptr;
  IEntryField* phraseField = nullptr;
  IMultiLineEdit* bannerEdit = nullptr;
  IPopUpMenu* optionsMenu = nullptr;
  IGroupBox* separatorBox = nullptr;
  IToolBar* toolBar = nullptr;
  IAnimatedButton* generateButton = nullptr;
  IToolBarButton* copyButton = nullptr;
  IToolBarButton* flushButton = nullptr;
  IToolBarButton* saveButton = nullptr;
  IToolBarButton* printButton = nullptr;
  IToolBarButton* exitButton = nullptr;
  IInfoArea* infoArea = nullptr;

  // The connections, in the order of the connection index.
  PartConnection<IAnimatedButton, QKOrvane>* generateButtonConnection = nullptr;
  PartConnection<IPopUpMenu, QKOrvane>* exitMenuConnection = nullptr;
  PartConnection<IToolBarButton, QKOrvane>* exitButtonConnection = nullptr;
  PartConnection<QKOrvane, IAnimatedButton>* visibleAnimationConnection = nullptr;
  PartConnection<QKOrvane, QKOrvane>* visibleGlyphTableConnection = nullptr;

  // Every connection in index order, and each registration that makeConnections made, so
  // that the destructor can undo them in the same order.
  std::vector<IObserver*> connections;
  std::vector<std::pair<IObserver*, INotifier*>> registrations;
};
