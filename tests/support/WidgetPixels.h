#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// Whether the widget, as drawn now, has a pixel of exactly `color`.
inline bool shows(QWidget* widget, const QColor& color) {
  const QImage image = widget->grab().toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == color)
        return true;
  return false;
}

// Whether the widget, as drawn now, shows `bitmap` pixel for pixel somewhere: at its own size,
// neither shrunk nor stretched. The bitmap's pixels of `transparent` may show anything.
inline bool showsAtOwnSize(QWidget* widget, const QImage& bitmap, const QColor& transparent) {
  const QImage drawn = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage wanted = bitmap.convertToFormat(QImage::Format_RGB32);
  const auto showsAt = [&](int left, int top) {
    for (int y = 0; y < wanted.height(); ++y)
      for (int x = 0; x < wanted.width(); ++x)
        if (wanted.pixelColor(x, y) != transparent &&
            wanted.pixel(x, y) != drawn.pixel(left + x, top + y))
          return false;
    return true;
  };
  for (int top = 0; top + wanted.height() <= drawn.height(); ++top)
    for (int left = 0; left + wanted.width() <= drawn.width(); ++left)
      if (showsAt(left, top))
        return true;
  return false;
}
