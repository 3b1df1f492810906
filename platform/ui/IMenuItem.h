#pragma once

#include "IString.h"

// A copy of a menu item: its id, its code page 437 text ("~" marks the mnemonic), its style
// bits and its attribute bits. Changing the copy changes nothing until a menu takes it back
// with IMenu::setItem.
class IMenuItem {
public:
  explicit IMenuItem(unsigned long id, const IString& text = IString())
      : itemId(id), itemText(text) {}

  unsigned long id() const { return itemId; }
  const IString& text() const { return itemText; }

  // Shown, but cannot be chosen.
  IMenuItem& setStatic(bool on = true) { return setBit(styleBits, staticStyle, on); }
  // Drawn by its owner.
  IMenuItem& setDrawItem(bool on = true) { return setBit(styleBits, drawItemStyle, on); }
  // Choosing it leaves the menu open.
  IMenuItem& setNoDismiss(bool on = true) { return setBit(attributeBits, noDismissAttribute, on); }
  IMenuItem& setFramed(bool on = true) { return setBit(attributeBits, framedAttribute, on); }
  IMenuItem& setChecked(bool on = true) { return setBit(attributeBits, checkedAttribute, on); }
  IMenuItem& setDisabled(bool on = true) { return setBit(attributeBits, disabledAttribute, on); }
  IMenuItem& setHighlighted(bool on = true) {
    return setBit(attributeBits, highlightedAttribute, on);
  }

  bool isStatic() const { return styleBits & staticStyle; }
  bool isDrawItem() const { return styleBits & drawItemStyle; }
  bool isNoDismiss() const { return attributeBits & noDismissAttribute; }
  bool isFramed() const { return attributeBits & framedAttribute; }
  bool isChecked() const { return attributeBits & checkedAttribute; }
  bool isDisabled() const { return attributeBits & disabledAttribute; }
  bool isHighlighted() const { return attributeBits & highlightedAttribute; }

private:
  // The window system's menu-item style and attribute values.
  enum : unsigned long { drawItemStyle = 0x8, staticStyle = 0x100 };
  enum : unsigned long {
    noDismissAttribute = 0x20,
    framedAttribute = 0x1000,
    checkedAttribute = 0x2000,
    disabledAttribute = 0x4000,
    highlightedAttribute = 0x8000,
  };

  IMenuItem& setBit(unsigned long& bits, unsigned long bit, bool on) {
    bits = on ? bits | bit : bits & ~bit;
    return *this;
  }

  unsigned long itemId;
  IString itemText;
  unsigned long styleBits = 0;
  unsigned long attributeBits = 0;
};
