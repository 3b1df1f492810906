#pragma once

#include <QPixmap>
#include <QTimer>
#include <vector>

#include "IToolBarButton.h"

// A tool-bar button that steps through its bitmaps on a timer while it animates.
class IAnimatedButton : public IToolBarButton {
public:
  IAnimatedButton(unsigned long id, IWindow* parent, IWindow* owner,
                  const IRectangle& rect = IRectangle(), const Style& style = defaultStyle());

  static Style defaultStyle() { return visible; }

  // Loads `count` bitmaps of consecutive ids from `first` on, in id order, and shows the first.
  IAnimatedButton& setBitmaps(const IResourceId& first, unsigned long count);
  // The time, in milliseconds, that each bitmap is shown.
  IAnimatedButton& setAnimationRate(unsigned long milliseconds);
  unsigned long animationRate() const { return static_cast<unsigned long>(timer.interval()); }

  // Stops a running animation, then animates from bitmap `index` on. Throws
  // IInvalidParameter when `index` is not below the number of bitmaps, IInvalidRequest when
  // the button's widget is gone.
  IAnimatedButton& startAnimation(unsigned long index = 0);
  IAnimatedButton& stopAnimation();
  bool isAnimating() const { return timer.isActive(); }
  unsigned long currentBitmapIndex() const { return current; }

private:
  void showFrame(unsigned long index);

  std::vector<QPixmap> bitmaps;
  unsigned long current = 0;
  QTimer timer;
};
