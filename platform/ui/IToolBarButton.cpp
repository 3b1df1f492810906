#include "IToolBarButton.h"

#include <QToolButton>

#include "IResourceId.h"

IToolBarButton::IToolBarButton(unsigned long id, IWindow* parent, IWindow*, const IRectangle&,
                               const Style& style)
    : IButton(style) {
  attachButton(new QToolButton(parentWidgetFor(parent)), id);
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
  showBitmap(shownBitmap);
  return *this;
}

void IToolBarButton::showBitmap(const QPixmap& bitmap) {
  shownBitmap = bitmap;
  if (button() == nullptr || bitmap.isNull())
    return;
  QPixmap painted = bitmap;
  if (transparentColor) {
    const QColor color(transparentColor->redMix(), transparentColor->greenMix(),
                       transparentColor->blueMix());
    painted.setMask(painted.createMaskFromColor(color, Qt::MaskInColor));
  }
  button()->setIcon(QIcon(painted));
  button()->setIconSize(painted.size());
}
