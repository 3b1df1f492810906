/*
 * Draws a tool-bar button's bitmap at the bitmap's own size. It keeps the last bitmap it was given
 * so that a transparent colour set later can mask a fresh copy of it.
 */
#include "IToolBarButton.h"

#include <QStyleOptionToolButton>
#include <QToolButton>

#include "IResourceId.h"

namespace {
// The toolkit draws every button on a tool bar at the bar's one icon size, shrinking larger
// bitmaps; this button draws its bitmap at the bitmap's own size.
class OwnSizeToolButton : public QToolButton {
public:
  using QToolButton::QToolButton;

protected:
  void initStyleOption(QStyleOptionToolButton* option) const override {
    QToolButton::initStyleOption(option);
    // The icon size used here is the button's own, which showBitmap sets to the bitmap's size.
    option->iconSize = iconSize();
  }
};
} // namespace

IToolBarButton::IToolBarButton(unsigned long id, IWindow* parent, IWindow*, const IRectangle&,
                               const Style& style)
    : IButton(style) {
  attachButton(new OwnSizeToolButton(parentWidgetFor(parent)), id);
}

QToolButton* IToolBarButton::button() const {
  return static_cast<QToolButton*>(widget());
}

IToolBarButton& IToolBarButton::setBitmap(const IResourceId& bitmap) {
  showBitmap(bitmap.resourceLibrary().loadBitmap(bitmap.id()));
  return *this;
}

IToolBarButton& IToolBarButton::setTransparentColor(const IColor& color) {
  transparentColor = color;
  // This reapplies the new colour to the kept bitmap. Before any bitmap is set, that bitmap is
  // null, so only the colour is stored.
  showBitmap(shownBitmap);
  return *this;
}

void IToolBarButton::showBitmap(const QPixmap& bitmap) {
  // The bitmap is stored before the checks, so a bitmap that cannot be shown yet is still there
  // for a later colour change.
  shownBitmap = bitmap;
  if (button() == nullptr || bitmap.isNull())
    return;
  QPixmap painted = bitmap;
  if (transparentColor) {
    const QColor color(transparentColor->redMix(), transparentColor->greenMix(),
                       transparentColor->blueMix());
    // MaskInColor makes pixels of exactly this colour transparent. The mask goes on a copy, so
    // shownBitmap stays unmasked.
    painted.setMask(painted.createMaskFromColor(color, Qt::MaskInColor));
  }
  button()->setIcon(QIcon(painted));
  button()->setIconSize(painted.size());
}
