#pragma once

// A window style: the window system's style bits in the first word, the class library's
// extended bits in the second. Each window class starts from its current default style and
// adds or removes single values.
class IWindowStyle {
public:
  constexpr IWindowStyle(unsigned long basic = 0, unsigned long extended = 0)
      : basicBits(basic), extendedBits(extended) {}

  constexpr unsigned long asUnsignedLong() const { return basicBits; }
  constexpr unsigned long asExtendedUnsignedLong() const { return extendedBits; }

  constexpr IWindowStyle operator|(const IWindowStyle& other) const {
    return {basicBits | other.basicBits, extendedBits | other.extendedBits};
  }
  constexpr IWindowStyle operator&(const IWindowStyle& other) const {
    return {basicBits & other.basicBits, extendedBits & other.extendedBits};
  }
  constexpr IWindowStyle operator~() const { return {~basicBits, ~extendedBits}; }
  constexpr bool operator==(const IWindowStyle& other) const {
    return basicBits == other.basicBits && extendedBits == other.extendedBits;
  }
  // Whether every bit of `part` is set.
  constexpr bool contains(const IWindowStyle& part) const { return (*this & part) == part; }

private:
  unsigned long basicBits;
  unsigned long extendedBits;
};
