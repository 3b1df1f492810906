/*
 * Declares the main window. It holds static defaults for making the window, the constructor that
 * builds every subpart, the actions the connections call on the window, and owned pointers to each
 * subpart and connection. Every pointer starts null and is set in the constructor. connections and
 * registrations let the destructor walk the connections in order. QKOrvaneAccess reaches the
 * private members as a friend.
 */
#pragma once

#include <vector>

#include "IFrameWindow.h"
#include "IString.h"
#include "PartConnection.h"

// Forward declarations are enough here because the class holds only pointers to these types.
class IAnimatedButton;
class IEntryField;
class IGroupBox;
class IInfoArea;
class IMultiCellCanvas;
class IMultiLineEdit;
class IPopUpMenu;
class IToolBar;
class IToolBarButton;
class IVBFileDialog;
class IVBFlyText;
class IVBPopupMenuHandler;
class LongTextConnection;

// The main window "Orvane": the phrase field, the result field, the tool bar, the two pop-up
// menus, the file dialogs and the fly-over help, and the connections that wire them to the
// actions.
class QKOrvane : public IFrameWindow {
public:
  // Defined in QKOrvane.cpp from a file-scope character array.
  static const INotificationId readyId;

  // Recomputed from the desktop's current height on each call.
  static IRectangle defaultFramingSpec();
  static IFrameWindow::Style defaultStyle();
  static IString defaultTitle();

  // id is also the base that the child ids are offset from.
  QKOrvane(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
           const IFrameWindow::Style& style, const char* title);
  ~QKOrvane() override;

  virtual QKOrvane& initializePart();
  virtual bool makeConnections();

  // The actions that connection handlers call on the window.
  void initGlyphTable();
  void generateBanner();
  void printBanner(const IString& device);
  void saveBanner(const IString& fileName);
  void bannerSaved();

private:
  friend struct QKOrvaneAccess;

  // Allocates one connection into member and appends it to connections.
  template <class Part>
  void create(Part*& member);
  template <class Source, class Target>
  void wire(PartConnection<Source, Target>* connection, Source* source, Target* target,
            INotifier& notifier, ConnectionTrigger trigger,
            typename PartConnection<Source, Target>::Action action);
  // The build steps make menus and buttons; the dress steps set their looks once the rest of the
  // window exists.
  void buildOptionsMenu();
  void buildToolBar();
  void buildPrintMenu();
  void dressOptionsMenu();
  void dressToolBar();

  // Subparts, in the order in which the window makes them.
  IVBFileDialog* saveDialog = nullptr;
  IVBFileDialog* openDialog = nullptr;
  IMultiCellCanvas* clientCanvas = nullptr;
  IEntryField* phraseField = nullptr;
  IMultiLineEdit* bannerEdit = nullptr;
  // Made with bannerEdit as its window.
  IPopUpMenu* optionsMenu = nullptr;
  IVBPopupMenuHandler* optionsMenuHandler = nullptr;
  IGroupBox* separatorBox = nullptr;
  IToolBar* toolBar = nullptr;
  IAnimatedButton* generateButton = nullptr;
  IToolBarButton* copyButton = nullptr;
  IToolBarButton* flushButton = nullptr;
  IToolBarButton* saveButton = nullptr;
  IToolBarButton* printButton = nullptr;
  // Made in buildToolBar right after printButton, which is its window.
  IPopUpMenu* printMenu = nullptr;
  IVBPopupMenuHandler* printMenuHandler = nullptr;
  IToolBarButton* exitButton = nullptr;
  IInfoArea* infoArea = nullptr;
  IVBFlyText* flyText = nullptr;

  // The connections, in the order of the connection index.
  template <class Source, class Target>
  using Connection = PartConnection<Source, Target>*;
  // Each field is allocated by create in declaration order, which is also its place in
  // connections.
  Connection<IToolBarButton, IMultiLineEdit> flushButtonConnection = nullptr;
  Connection<IPopUpMenu, IVBFileDialog> saveAsMenuModeConnection = nullptr;
  Connection<IPopUpMenu, IVBFileDialog> saveAsMenuShowConnection = nullptr;
  Connection<IToolBarButton, IMultiLineEdit> copyButtonSelectAllConnection = nullptr;
  Connection<IToolBarButton, IMultiLineEdit> copyButtonCopyConnection = nullptr;
  Connection<IPopUpMenu, IVBFileDialog> addFileMenuConnection = nullptr;
  Connection<IVBFileDialog, IMultiLineEdit> openDialogOkConnection = nullptr;
  Connection<IPopUpMenu, IMultiLineEdit> cutAllSelectAllConnection = nullptr;
  Connection<IPopUpMenu, IMultiLineEdit> cutAllCutConnection = nullptr;
  Connection<IPopUpMenu, IMultiLineEdit> cutSelectionConnection = nullptr;
  Connection<IPopUpMenu, IMultiLineEdit> copyAllSelectAllConnection = nullptr;
  Connection<IPopUpMenu, IMultiLineEdit> copyAllCopyConnection = nullptr;
  Connection<IPopUpMenu, IMultiLineEdit> copySelectionConnection = nullptr;
  Connection<IPopUpMenu, IMultiLineEdit> flushMenuConnection = nullptr;
  Connection<IAnimatedButton, QKOrvane> generateButtonConnection = nullptr;
  Connection<IToolBarButton, IVBFileDialog> saveButtonModeConnection = nullptr;
  Connection<IToolBarButton, IVBFileDialog> saveButtonShowConnection = nullptr;
  Connection<IVBFileDialog, QKOrvane> saveDialogOkExportConnection = nullptr;
  Connection<IPopUpMenu, QKOrvane> exitMenuConnection = nullptr;
  Connection<IToolBarButton, QKOrvane> exitButtonConnection = nullptr;
  Connection<QKOrvane, IAnimatedButton> visibleAnimationConnection = nullptr;
  // Not a PartConnection; create handles it too, since it is default-constructible and an
  // IObserver.
  LongTextConnection* longTextConnection = nullptr;
  Connection<QKOrvane, QKOrvane> visibleGlyphTableConnection = nullptr;
  Connection<IVBFileDialog, QKOrvane> saveDialogOkBannerSavedConnection = nullptr;
  Connection<IToolBarButton, QKOrvane> printButtonConnection = nullptr;
  // Each device has two connections, one per menu, because its item id appears in both the options
  // submenu and the print menu.
  Connection<IPopUpMenu, QKOrvane> lpt1OptionsMenuConnection = nullptr;
  Connection<IPopUpMenu, QKOrvane> lpt1PrintMenuConnection = nullptr;
  Connection<IPopUpMenu, QKOrvane> lpt2OptionsMenuConnection = nullptr;
  Connection<IPopUpMenu, QKOrvane> lpt2PrintMenuConnection = nullptr;
  Connection<IPopUpMenu, QKOrvane> lpt3OptionsMenuConnection = nullptr;
  Connection<IPopUpMenu, QKOrvane> lpt3PrintMenuConnection = nullptr;
  Connection<IPopUpMenu, QKOrvane> com1OptionsMenuConnection = nullptr;
  Connection<IPopUpMenu, QKOrvane> com1PrintMenuConnection = nullptr;
  Connection<IPopUpMenu, QKOrvane> com2OptionsMenuConnection = nullptr;
  Connection<IPopUpMenu, QKOrvane> com2PrintMenuConnection = nullptr;
  Connection<IPopUpMenu, QKOrvane> com3OptionsMenuConnection = nullptr;
  Connection<IPopUpMenu, QKOrvane> com3PrintMenuConnection = nullptr;
  Connection<IPopUpMenu, QKOrvane> com4OptionsMenuConnection = nullptr;
  Connection<IPopUpMenu, QKOrvane> com4PrintMenuConnection = nullptr;

  // Every connection in index order, and each registration that makeConnections made, so
  // that the destructor can undo them in the same order.
  std::vector<IObserver*> connections;
  // Observer and notifier pairs; the destructor calls stopHandlingNotificationsFor on each pair
  // before deleting any connection.
  std::vector<std::pair<IObserver*, INotifier*>> registrations;
};
