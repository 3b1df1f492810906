#include "IColor.h"

namespace {
struct Mix {
  unsigned char red, green, blue;
};

const Mix colorTable[] = {
  {255, 255, 255}, // white
  {0, 0, 255},     // blue
  {255, 0, 0},     // red
  {255, 0, 255},   // pink
  {0, 255, 0},     // green
  {0, 255, 255},   // cyan
  {255, 255, 0},   // yellow
  {0, 0, 0},       // black
  {131, 131, 131}, // dark grey
  {0, 0, 170},     // dark blue
  {128, 0, 0},     // dark red
  {170, 0, 170},   // dark pink
  {0, 146, 0},     // dark green
  {0, 146, 170},   // dark cyan
  {128, 128, 0},   // brown
  {204, 204, 204}, // pale grey
};
} // namespace

IColor::IColor(unsigned long index) {
  if (index >= sizeof colorTable / sizeof colorTable[0])
    return;
  r = colorTable[index].red;
  g = colorTable[index].green;
  b = colorTable[index].blue;
}
