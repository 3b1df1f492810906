/*
 * Checks the pop-up menu that IVBPopupMenuHandler opens on a context request, using a field that
 * is really shown. The fixture builds the same options menu the main window builds, attaches the
 * handler to the field, and records the commands the field receives. ContextMenu drives the real
 * QMenu: it opens it, finds items in it, chooses them and closes it. The members are declared so
 * each is built after what it refers to: field, menu, handler, recorder. The tests cover where the
 * menu opens, which ids it sends through which owner, item copies, refused ids, and lifetimes
 * beyond the owner's widgets.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <vector>

#include "CommandRecorder.h"
#include "ContextMenu.h"
#include "IException.h"
#include "IFrameWindow.h"
#include "IMultiCellCanvas.h"
#include "IMultiLineEdit.h"
#include "IPopUpMenu.h"
#include "IResourceId.h"
#include "IToolBar.h"
#include "IToolBarButton.h"
#include "IVBPopupMenuHandler.h"
#include "WaitFor.h"

namespace {
// The seven devices, at the top level or in a submenu.
void addDevices(IMenu& menu, unsigned long submenuId) {
  // Each add returns the menu, so the calls chain. The button menu below passes 0, which puts
  // these items at the top level.
  menu.addText(15030, "LPT1:", submenuId)
      .addText(15031, "LPT2:", submenuId)
      .addText(15032, "LPT3:", submenuId)
      .addSeparator(15033, submenuId)
      .addText(15034, "COM1:", submenuId)
      .addText(15035, "COM2:", submenuId)
      .addText(15036, "COM3:", submenuId)
      .addText(15037, "COM4:", submenuId);
  // menuItem hands back a copy. Setting it checked changes nothing until setItem writes it back,
  // as the copy test shows.
  menu.setItem(menu.menuItem(15030).setChecked());
}

// The options menu, built as the main window builds it.
void buildOptionsMenu(IPopUpMenu& menu) {
  // Tildes mark the mnemonic letter. The QMenu shows them as ampersands, which is why the tests
  // search for "C&ut all".
  menu.addText(15001, "Options")
      .addSeparator(15002)
      .addText(15003, "C~ut all")
      .addText(15004, "Cu~t selection")
      .addText(15005, "~Copy all")
      .addText(15006, "Cop~y selection")
      .addText(15007, "~Flush")
      .addSeparator(15008)
      .addText(15009, "~Add file...")
      .addText(15010, "~Save as...")
      .addText(15011, "~Print to")
      .addSubmenu(15011);
  // addSubmenu has just made item 15011 a cascade, so the devices can be added under that id.
  addDevices(menu, 15011);
  menu.addSeparator(15012).addText(15013, "E~xit");
  // The title is made static so it cannot be chosen; every other flag is set explicitly on it.
  menu.setItem(menu.menuItem(15001)
                   .setChecked(false)
                   .setDrawItem(false)
                   .setDisabled(false)
                   .setNoDismiss(false)
                   .setHighlighted(false)
                   .setStatic(true)
                   .setFramed(false));
  menu.setItem(menu.menuItem(15011).setStatic(false).setNoDismiss(false));
  menu.removeConditionalCascade(15011);
}

// A shown result field with the options menu on it.
class PopUpMenuTest : public testing::Test {
protected:
  PopUpMenuTest() {
    buildOptionsMenu(options);
    handler.handleEventsFor(&field);
    field.enableNotification();
    // The field is placed, shown and exposed before any right click, since clicks are given in its
    // widget's coordinates.
    field.widget()->setGeometry(100, 100, 300, 200);
    field.show();
    EXPECT_TRUE(waitForExposed(field.widget()));
  }
  // Closes any menu still open, so a later test cannot find it through ContextMenu::shown.
  ~PopUpMenuTest() override { ContextMenu::closeAll(); }

  // In a QPlainTextEdit, mouse events go to the viewport, so right clicks are sent there.
  QWidget* textArea() const { return static_cast<QPlainTextEdit*>(field.widget())->viewport(); }
  QMenu* rightClickText() { return ContextMenu::rightClick(textArea(), QPoint(20, 30)); }

  IMultiLineEdit field{15018, IWindow::desktopWindow(), IWindow::desktopWindow()};
  IPopUpMenu options{&field, 15000};
  IVBPopupMenuHandler handler{&options};
  CommandRecorder recorder{field};
};

TEST_F(PopUpMenuTest, ContextRequestOpensTheMenuAtThePointer) {
  QMenu* menu = rightClickText();
  ASSERT_NE(menu, nullptr);
  // The object name carries the menu's id as decimal text.
  EXPECT_EQ(menu->objectName(), "15000");  // not the field's own menu
  EXPECT_EQ(menu->pos(), textArea()->mapToGlobal(QPoint(20, 30)));
  EXPECT_EQ(menu->actions().first()->text(), "Options");
  ContextMenu::closeAll();

  // The menu key asks the field itself, whose own menu must not show instead. The request
  // comes at the text cursor; the menu opens at the pointer all the same.
  QCursor::setPos(250, 150);
  QContextMenuEvent keyRequest(QContextMenuEvent::Keyboard, QPoint(5, 5),
                               field.widget()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(field.widget(), &keyRequest);
  menu = ContextMenu::shown();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->objectName(), "15000");
  EXPECT_EQ(menu->pos(), QPoint(250, 150));
  EXPECT_TRUE(recorder.commands.empty());
  ContextMenu::closeAll();

  // Asked directly, the menu counts from the desktop's lower-left corner.
  const long top = IWindow::desktopWindow()->size().height() - 1;
  options.show(IPoint(40, top - 60));
  ASSERT_NE(ContextMenu::shown(), nullptr);
  EXPECT_EQ(ContextMenu::shown()->pos(), QPoint(40, 60));
}

TEST_F(PopUpMenuTest, ChoosingAnItemSendsItsIdThroughTheOwner) {
  struct Case {
    QString text;
    unsigned long command;
  };
  const Case cases[] = {
      {"C&ut all", 15003}, {"Cop&y selection", 15006}, {"&Save as...", 15010}, {"E&xit", 15013}};
  for (const Case& c : cases) {
    recorder.commands.clear();
    EXPECT_EQ(ContextMenu::choose(rightClickText(), c.text), nullptr);
    EXPECT_EQ(recorder.commands, std::vector<unsigned long>{c.command}) << c.text.toStdString();
  }

  // By keyboard, the first item that can be chosen is the one after the title.
  recorder.commands.clear();
  QMenu* menu = rightClickText();
  // The disabled title is skipped, so Down lands on "C~ut all", id 15003.
  QTest::keyClick(menu, Qt::Key_Down);
  QTest::keyClick(menu, Qt::Key_Return);
  EXPECT_EQ(recorder.commands, std::vector<unsigned long>{15003});
}

TEST_F(PopUpMenuTest, TitleCannotBeChosen) {
  QMenu* menu = rightClickText();
  QAction* title = ContextMenu::item(menu, "Options");
  EXPECT_FALSE(title->isEnabled());
  // Neither choosing the disabled title nor forcing its action sends a command.
  ContextMenu::choose(menu, "Options");
  title->trigger();
  EXPECT_TRUE(recorder.commands.empty());
  EXPECT_TRUE(options.menuItem(15001).isStatic());
}

TEST_F(PopUpMenuTest, DeviceSubmenuSendsDeviceIdsAndTheCheckMarkStays) {
  // Clicking "~Print to" opens its submenu after the toolkit's short delay.
  const auto openDevices = [this] {
    return ContextMenu::openSubmenu(rightClickText(), "&Print to");
  };
  QMenu* devices = openDevices();
  ASSERT_NE(devices, nullptr);
  EXPECT_EQ(devices->objectName(), "15011");
  // Seven devices and the separator.
  EXPECT_EQ(devices->actions().size(), 8);
  EXPECT_TRUE(recorder.commands.empty());
  devices->menuAction()->trigger();  // even when forced, the submenu's item sends nothing
  EXPECT_TRUE(recorder.commands.empty());

  QAction* lpt1 = ContextMenu::item(devices, "LPT1:");
  EXPECT_TRUE(lpt1->isChecked());
  EXPECT_EQ(ContextMenu::choose(devices, "LPT2:"), nullptr);
  ContextMenu::choose(openDevices(), "LPT1:");
  // LPT2, then LPT1, each sent once in the order chosen.
  EXPECT_EQ(recorder.commands, (std::vector<unsigned long>{15031, 15030}));
  // Choosing a device does not move the check mark, either in the shown menu or in the stored
  // item.
  EXPECT_TRUE(lpt1->isChecked());
  EXPECT_FALSE(ContextMenu::item(devices, "LPT2:")->isChecked());
  EXPECT_TRUE(options.menuItem(15030).isChecked());
}

TEST_F(PopUpMenuTest, ItemTakesTheCopysStylesAndAttributes) {
  using Setter = IMenuItem& (IMenuItem::*)(bool);
  using Getter = bool (IMenuItem::*)() const;
  struct Case {
    const char* name;
    Setter set;
    Getter get;
    bool canBeChosen;
    bool checkMark;
  };
  const Case cases[] = {
      {"static", &IMenuItem::setStatic, &IMenuItem::isStatic, false, false},
      {"owner-drawn", &IMenuItem::setDrawItem, &IMenuItem::isDrawItem, true, false},
      {"no-dismiss", &IMenuItem::setNoDismiss, &IMenuItem::isNoDismiss, true, false},
      {"framed", &IMenuItem::setFramed, &IMenuItem::isFramed, true, false},
      {"checked", &IMenuItem::setChecked, &IMenuItem::isChecked, true, true},
      {"disabled", &IMenuItem::setDisabled, &IMenuItem::isDisabled, false, false},
      {"highlighted", &IMenuItem::setHighlighted, &IMenuItem::isHighlighted, true, false},
  };
  // The Flush action is fetched once. Each setItem below must update this same action in place.
  QAction* flush = ContextMenu::item(rightClickText(), "&Flush");
  for (const Case& c : cases) {
    IMenuItem copy = options.menuItem(15007);
    (copy.*c.set)(true);
    EXPECT_FALSE((options.menuItem(15007).*c.get)()) << c.name;  // a copy changes nothing
    options.setItem(copy);
    const IMenuItem item = options.menuItem(15007);
    EXPECT_TRUE((item.*c.get)()) << c.name;
    EXPECT_EQ(item.text(), "~Flush");
    EXPECT_EQ(flush->isEnabled(), c.canBeChosen) << c.name;
    EXPECT_EQ(flush->isChecked(), c.checkMark) << c.name;
    // The setter returns the item, so the cleared copy goes straight to setItem.
    options.setItem((copy.*c.set)(false));
    EXPECT_FALSE((options.menuItem(15007).*c.get)()) << c.name;
    EXPECT_TRUE(flush->isEnabled());
  }
}

TEST_F(PopUpMenuTest, UnknownItemsAreRefused) {
  EXPECT_EQ(options.id(), 15000u);
  EXPECT_THROW(options.menuItem(15014), IInvalidParameter);
  EXPECT_THROW(options.setItem(IMenuItem(15014)), IInvalidParameter);
  EXPECT_THROW(options.addSubmenu(15014), IInvalidParameter);
  EXPECT_THROW(options.removeConditionalCascade(15014), IInvalidParameter);
  // 15003 is a known item but has no submenu to add to.
  EXPECT_THROW(options.addText(15040, "x", 15003), IInvalidParameter);  // 15003 has no submenu
  // 15099 is no item of this menu.
  EXPECT_THROW(options.addSeparator(15040, 15099), IInvalidParameter);
}

TEST_F(PopUpMenuTest, ButtonMenuSendsThroughTheButtonOnly) {
  IFrameWindow frame(IResourceId(15000), IWindow::desktopWindow(), nullptr,
                     IRectangle(IPoint(0, 0), ISize(400, 300)), IFrameWindow::defaultStyle(), "");
  IToolBar toolBar(15020, &frame, IToolBar::rightOfClient);
  IToolBarButton printButton(15025, &toolBar, &toolBar);
  toolBar.addAsLast(&printButton);
  printButton.setText("Print...").enableNotification();
  IPopUpMenu printMenu(&printButton, 15029);
  addDevices(printMenu, 0);
  IVBPopupMenuHandler printHandler(&printMenu);
  printHandler.handleEventsFor(&printButton);
  CommandRecorder buttonRecorder(printButton);
  frame.show();
  ASSERT_TRUE(waitForExposed(frame.widget()));

  QMenu* menu = ContextMenu::rightClick(printButton.widget());
  ASSERT_NE(menu, nullptr);
  // The button's own menu opens, not the frame's tool-bar menu.
  EXPECT_EQ(menu->objectName(), "15029");  // not the frame's tool-bar menu
  EXPECT_TRUE(ContextMenu::item(menu, "LPT1:")->isChecked());
  ContextMenu::choose(menu, "LPT2:");
  EXPECT_EQ(buttonRecorder.commands, std::vector<unsigned long>{15031});
  // Choosing from the menu counts as no click on the button, and the field's recorder hears
  // nothing.
  EXPECT_EQ(buttonRecorder.clicks, 0);
  EXPECT_TRUE(recorder.commands.empty());
  printHandler.stopHandlingEventsFor(&printButton);
}

TEST_F(PopUpMenuTest, DetachedHandlerOpensNothing) {
  // Once detached, the handler no longer takes the field's requests, so the field's own context
  // menu shows.
  handler.stopHandlingEventsFor(&field);
  QMenu* menu = rightClickText();
  ASSERT_NE(menu, nullptr);
  EXPECT_NE(menu->objectName(), "15000");  // the field's own menu
  ContextMenu::closeAll();
  QContextMenuEvent keyRequest(QContextMenuEvent::Keyboard, QPoint(5, 5),
                               field.widget()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(field.widget(), &keyRequest);
  menu = ContextMenu::shown();
  ASSERT_NE(menu, nullptr);
  EXPECT_NE(menu->objectName(), "15000");
  EXPECT_TRUE(recorder.commands.empty());
}

// The main window deletes its menus and handlers after the windows' widgets may be gone.
TEST(PopUpMenuLifetimeTest, MenuAndHandlerOutliveTheOwnersWidget) {
  // Plain new and delete let the test choose the order: the canvas, with the widgets, goes first.
  auto* canvas = new IMultiCellCanvas(0x8008, IWindow::desktopWindow(), IWindow::desktopWindow());
  auto* field = new IMultiLineEdit(15018, canvas, canvas);
  auto* menu = new IPopUpMenu(field, 15000);
  buildOptionsMenu(*menu);
  auto* handler = new IVBPopupMenuHandler(menu);
  handler->handleEventsFor(field);
  auto* forgotten = new IVBPopupMenuHandler(menu);
  forgotten->handleEventsFor(field);
  delete forgotten;  // still attached: the widgets forget it

  delete canvas;
  // With the widgets gone, attaching again is refused, while the menu's items can still be read.
  EXPECT_THROW(handler->handleEventsFor(field), IInvalidRequest);
  EXPECT_TRUE(menu->menuItem(15030).isChecked());
  delete menu;
  // Detaching after both the widgets and the menu are gone must not throw.
  handler->stopHandlingEventsFor(field);
  delete handler;
  // The field object outlives the canvas's deletion and is deleted last.
  delete field;
}
} // namespace
