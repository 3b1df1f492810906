/*
 * Animates a tool-bar button by showing its loaded bitmaps in turn from a timer, going from the
 * last one back to the first. setBitmaps replaces the frames and stops any animation,
 * startAnimation checks the starting index and restarts the timer, and each tick moves `current`
 * on by one.
 */
#include "IAnimatedButton.h"

#include "IResourceId.h"
#include "LayerMessage.h"

IAnimatedButton::IAnimatedButton(unsigned long id, IWindow* parent, IWindow* owner,
                                 const IRectangle& rect, const Style& style)
    : IToolBarButton(id, parent, owner, rect, style) {
  timer.setInterval(200);  // until the owner sets a rate
  // The next frame wraps with the modulo: with 4 bitmaps and `current` at 3, the tick shows frame
  // 0. The timer is the context object, so the connection goes with it.
  QObject::connect(&timer, &QTimer::timeout, &timer,
                   [this] { showFrame((current + 1) % bitmaps.size()); });
  // An animation ends with the button's widget.
  QObject::connect(widget(), &QObject::destroyed, &timer, &QTimer::stop);
}

IAnimatedButton& IAnimatedButton::setBitmaps(const IResourceId& first, unsigned long count) {
  std::vector<QPixmap> loaded;
  for (unsigned long id = first.id(); id < first.id() + count; ++id)
    loaded.push_back(first.resourceLibrary().loadBitmap(id));
  // Stopping first keeps the timer from ticking over an emptied list, where the next frame would
  // be taken modulo zero.
  stopAnimation();
  bitmaps = std::move(loaded);
  if (!bitmaps.empty())
    showFrame(0);
  return *this;
}

IAnimatedButton& IAnimatedButton::setAnimationRate(unsigned long milliseconds) {
  timer.setInterval(static_cast<int>(milliseconds));
  return *this;
}

IAnimatedButton& IAnimatedButton::startAnimation(unsigned long index) {
  existingWidget();  // a button without its widget has nothing to animate
  stopAnimation();
  if (index >= bitmaps.size())
    throw layerError<IInvalidParameter>(LayerMessage::animationBitmapMissing,
                                        {std::to_string(index)});
  showFrame(index);
  timer.start();
  return *this;
}

IAnimatedButton& IAnimatedButton::stopAnimation() {
  timer.stop();
  return *this;
}

void IAnimatedButton::showFrame(unsigned long index) {
  current = index;
  showBitmap(bitmaps[index]);
}
