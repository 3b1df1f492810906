/*
 * Keeps each menu item as an entry, keyed by id, holding the item's copy, its toolkit action and
 * an optional submenu. An item goes to the top level or to a submenu. add connects the action's
 * trigger to choose, which restores the check mark and passes the id to the owner as a command.
 * refresh copies the item's text and its enabled and checked state onto the action after each add
 * or setItem.
 */
#include "IMenu.h"

#include <QMenu>
#include <string>
#include <utility>

#include "IWindow.h"
#include "LayerMessage.h"
#include "MnemonicText.h"

IMenu::IMenu(IWindow* owner, unsigned long id) : menu(new QMenu), owner(owner), menuId(id) {
  // Menus are found by id, as windows are.
  menu->setObjectName(QString::number(id));
}

IMenu::~IMenu() = default;

const IMenu::Entry& IMenu::entryAt(unsigned long id) const {
  const auto found = entries.find(id);
  if (found == entries.end())
    throw layerError<IInvalidParameter>(LayerMessage::menuItemMissing, {std::to_string(id)});
  return found->second;
}

IMenu::Entry& IMenu::entryAt(unsigned long id) {
  // The non-const lookup reuses the const one, so both throw IInvalidParameter for an unknown id.
  return const_cast<Entry&>(std::as_const(*this).entryAt(id));
}

QMenu& IMenu::level(unsigned long submenuId) {
  if (submenuId == 0)
    return *menu;
  const auto found = entries.find(submenuId);
  // A nonzero submenuId must name an existing item that has already been given a submenu by
  // addSubmenu; otherwise the call throws.
  if (found == entries.end() || found->second.submenu == nullptr)
    throw layerError<IInvalidParameter>(LayerMessage::submenuMissing, {std::to_string(submenuId)});
  return *found->second.submenu;
}

IMenu& IMenu::addText(unsigned long id, const char* text, unsigned long submenuId) {
  return add(level(submenuId).addAction(QString()), IMenuItem(id, text));
}

IMenu& IMenu::addSeparator(unsigned long id, unsigned long submenuId) {
  return add(level(submenuId).addSeparator(), IMenuItem(id));
}

IMenu& IMenu::add(QAction* action, const IMenuItem& item) {
  const unsigned long id = item.id();
  QObject::connect(action, &QAction::triggered, action, [this, id] { choose(id); });
  // Adding an id that is already present replaces its entry with the new action. The entry is
  // refreshed at once so that the action shows the item's text and state.
  refresh(entries.insert_or_assign(id, Entry{item, action, nullptr}).first->second);
  return *this;
}

IMenu& IMenu::addSubmenu(unsigned long itemId) {
  Entry& entry = entryAt(itemId);
  if (entry.submenu != nullptr)
    return *this;
  // The submenu is parented to the top-level menu and dies with it. A second addSubmenu on the
  // same item returns early and changes nothing.
  entry.submenu = new QMenu(menu.get());
  entry.submenu->setObjectName(QString::number(itemId));
  entry.action->setMenu(entry.submenu);
  return *this;
}

IMenuItem IMenu::menuItem(unsigned long id) const {
  return entryAt(id).item;
}

IMenu& IMenu::setItem(const IMenuItem& item) {
  Entry& entry = entryAt(item.id());
  entry.item = item;
  refresh(entry);
  return *this;
}

IMenu& IMenu::removeConditionalCascade(unsigned long id) {
  // Only validates the id: it throws IInvalidParameter when the id is missing and otherwise
  // changes nothing.
  entryAt(id);
  return *this;
}

void IMenu::refresh(const Entry& entry) {
  QAction& action = *entry.action;
  if (!action.isSeparator())
    action.setText(withMnemonicMark(entry.item.text()));
  action.setEnabled(!entry.item.isStatic() && !entry.item.isDisabled());
  // Only a checked item is checkable, so that no other item shows an empty check box.
  action.setCheckable(entry.item.isChecked());
  action.setChecked(entry.item.isChecked());
}

void IMenu::choose(unsigned long id) {
  const Entry& entry = entries.at(id);
  // The toolkit toggles a checkable action as it is chosen; the mark is the program's to set.
  entry.action->setChecked(entry.item.isChecked());
  // An item with a submenu only opens that submenu; no command reaches the owner.
  if (entry.submenu == nullptr)
    owner->handleCommand(static_cast<unsigned short>(id));
}
