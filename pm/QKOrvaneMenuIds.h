#pragma once

// The items of the main window's pop-up menus; a choice reaches the connections as a command
// of the menu's owner window, with the item's id as its command id.
enum QKOrvaneMenuId : unsigned short {
  optionsTitleItem = 15001,
  cutAllItem = 15003,
  cutSelectionItem = 15004,
  copyAllItem = 15005,
  copySelectionItem = 15006,
  flushItem = 15007,
  addFileItem = 15009,
  saveAsItem = 15010,
  printToItem = 15011,
  exitItem = 15013,
  // The devices, in the options menu's "Print to" submenu and in the print menu alike.
  lpt1Item = 15030,
  lpt2Item = 15031,
  lpt3Item = 15032,
  com1Item = 15034,
  com2Item = 15035,
  com3Item = 15036,
  com4Item = 15037,
};
