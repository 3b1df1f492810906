#pragma once

#include <initializer_list>
#include <string>

#include "IException.h"
#include "MessageInsert.h"

// Ids of the layer's own message texts in the string table of its message module. A text may
// carry inserts %1, %2, ... (see ICurrentApplication::messageText); a file's name goes in as
// shownName(fileName).
namespace LayerMessage {
enum : unsigned long {
  moduleNotLoaded = 1,         // %1: the module's name
  bitmapMissing = 2,           // %1: the bitmap id, %2: the module's name
  windowGone = 3,
  textLimitExceeded = 4,
  nothingSelected = 5,
  fileNotOpened = 6,           // %1: the file's name
  fileNotRead = 7,             // %1: the file's name
  fileHoldsNoText = 8,         // %1: the file's name
  animationBitmapMissing = 9,  // %1: the bitmap's index
  cellNumberZero = 10,
  cellSpanZero = 11,
  toolBarWithoutFrame = 12,
  fileDialogShown = 13,
  noFileChosen = 14,
  noFileAtIndex = 15,          // %1: the index
  menuItemMissing = 16,        // %1: the item's id
  submenuMissing = 17,         // %1: the item's id
  textNotConverted = 18,       // %1: the converter's reason
  fileNotSaved = 19,           // %1: the file's name, %2: the reason
  noBackupCopy = 20,           // %1: why not beside the file, %2: the cache folder, %3: why not there
  oldContentsKept = 21,        // %1: the reason, %2: why they were not put back, %3: the copy's name
  deviceStalled = 22,          // %1: the seconds waited
  newTextNotOnDisk = 23,       // %1: the file's name, %2: why it is not sure to be on the disk
  writeOnlyFile = 24,
  noCacheFolder = 25,          // %1: why not beside the file
};

// Message `id` of the current application's message module, its inserts filled in, as the
// host's text.
std::string text(unsigned long id, std::initializer_list<MessageInsert> inserts = {});
} // namespace LayerMessage

// The exception of class E that the layer throws for message `id`: every exception of the
// layer is made here, so that each carries its message's id and text.
template <class E>
E layerError(unsigned long id, std::initializer_list<MessageInsert> inserts = {},
             IException::Severity severity = IException::unrecoverable) {
  return E(LayerMessage::text(id, inserts), id, severity);
}
