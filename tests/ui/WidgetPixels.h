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
