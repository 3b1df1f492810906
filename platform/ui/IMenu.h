#pragma once

#include <map>
#include <memory>

#include "IMenuItem.h"
#include "IWindowStyle.h"

class IWindow;
class QAction;
class QMenu;

// A menu of items, each known by its id. Choosing an item that has no submenu hands its id to
// the menu's owner window as a command (IWindow::handleCommand), so that the owner announces
// it. A menu is not a notifier, and it outlives its owner's widget. An operation on an item
// id that the menu does not hold throws IInvalidParameter.
class IMenu {
public:
  using Style = IWindowStyle;
  static Style defaultStyle() { return Style(); }

  IMenu(const IMenu&) = delete;
  IMenu& operator=(const IMenu&) = delete;
  virtual ~IMenu();

  unsigned long id() const { return menuId; }

  // Appends an item to the top level (`submenuId` 0) or to the submenu of item `submenuId`.
  // Throws IInvalidParameter when there is no such submenu.
  IMenu& addText(unsigned long id, const char* text, unsigned long submenuId = 0);
  IMenu& addSeparator(unsigned long id, unsigned long submenuId = 0);
  // Gives item `itemId` an empty submenu; choosing the item then opens it instead of sending
  // a command.
  IMenu& addSubmenu(unsigned long itemId);

  // The item's copy, and the item made like a copy: text, styles and attributes. A static or
  // disabled item cannot be chosen; a checked one shows a check mark, which choosing it does
  // not move.
  IMenuItem menuItem(unsigned long id) const;
  IMenu& setItem(const IMenuItem& item);
  // The toolkit opens every submenu as the item is chosen, never as a conditional cascade.
  IMenu& removeConditionalCascade(unsigned long id);

protected:
  IMenu(IWindow* owner, unsigned long id);
  QMenu& topLevel() const { return *menu; }

private:
  struct Entry {
    IMenuItem item;
    QAction* action;
    QMenu* submenu;
  };

  const Entry& entryAt(unsigned long id) const;
  Entry& entryAt(unsigned long id);
  QMenu& level(unsigned long submenuId);
  IMenu& add(QAction* action, const IMenuItem& item);
  static void refresh(const Entry& entry);
  void choose(unsigned long id);

  std::unique_ptr<QMenu> menu;
  std::map<unsigned long, Entry> entries;
  IWindow* owner;
  unsigned long menuId;
};
