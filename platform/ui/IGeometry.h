/*
 * Value types for desktop geometry: a point, a size, and a rectangle built from a lower-left
 * corner point and a size. All coordinates and extents are long and default to zero.
 */
#pragma once

// Points, sizes and rectangles in desktop coordinates: origin at the lower left, y upward.

class IPoint {
public:
  IPoint(long x = 0, long y = 0) : xCoord(x), yCoord(y) {}
  long x() const { return xCoord; }
  long y() const { return yCoord; }
  bool operator==(const IPoint& other) const { return x() == other.x() && y() == other.y(); }

private:
  long xCoord, yCoord;
};

class ISize {
public:
  ISize(long width = 0, long height = 0) : w(width), h(height) {}
  long width() const { return w; }
  long height() const { return h; }
  bool operator==(const ISize& other) const { return w == other.w && h == other.h; }

private:
  long w, h;
};

class IRectangle {
public:
  IRectangle() = default;
  IRectangle(const IPoint& origin, const ISize& size) : corner(origin), extent(size) {}

  IPoint minXMinY() const { return corner; }
  ISize size() const { return extent; }
  long width() const { return extent.width(); }
  long height() const { return extent.height(); }
  // A rectangle counts as empty only when both width and height are zero, so a 0 by 5 rectangle is
  // not empty.
  bool isEmpty() const { return extent.width() == 0 && extent.height() == 0; }

private:
  IPoint corner;
  ISize extent;
};
