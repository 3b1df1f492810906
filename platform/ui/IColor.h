#pragma once

// A colour: red, green and blue, each 0 to 255, made directly or from an index of the
// window layer's sixteen-entry colour table.
class IColor {
public:
  enum Color {
    white, blue, red, pink, green, cyan, yellow, black,
    darkGray, darkBlue, darkRed, darkPink, darkGreen, darkCyan, brown, paleGray
  };

  IColor(unsigned char red, unsigned char green, unsigned char blue)
      : r(red), g(green), b(blue) {}
  // An index outside the table gives black.
  explicit IColor(unsigned long index);
  IColor(Color index) : IColor(static_cast<unsigned long>(index)) {}

  unsigned char redMix() const { return r; }
  unsigned char greenMix() const { return g; }
  unsigned char blueMix() const { return b; }
  bool operator==(const IColor& other) const { return r == other.r && g == other.g && b == other.b; }

private:
  unsigned char r = 0, g = 0, b = 0;
};
