#pragma once

// Ids of the layer's own message texts in the string table of its message module. A text may
// carry inserts %1, %2, ... (see ICurrentApplication::messageText).
namespace LayerMessage {
enum : unsigned long {
  moduleNotLoaded = 1,  // %1: the module's name
  bitmapMissing = 2,    // %1: the bitmap id, %2: the module's name
  windowGone = 3,
};
} // namespace LayerMessage
