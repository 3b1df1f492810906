#pragma once

#include <QPixmap>
#include <optional>

#include "IButton.h"
#include "IColor.h"

class IResourceId;
class QToolButton;

// A button on a tool bar, showing its bitmap, its text or both as the tool bar says. It keeps
// its bitmap's own size.
class IToolBarButton : public IButton {
public:
  // Sizes shared by all buttons that have it, the bitmap cut down to the shared bitmap size.
  // The layer gives every button its bitmap's own size, with this value or without it.
  static constexpr Style sharedSize{0, 0x80};

  IToolBarButton(unsigned long id, IWindow* parent, IWindow* owner,
                 const IRectangle& rect = IRectangle(), const Style& style = defaultStyle());

  static Style defaultStyle() { return visible | Style(0, 0xE4); }

  // Loads the bitmap from its resource library at once.
  IToolBarButton& setBitmap(const IResourceId& bitmap);
  // Pixels of this colour in the button's bitmaps are not painted.
  IToolBarButton& setTransparentColor(const IColor& color);
  bool isGroup() const { return style().contains(group); }

protected:
  // Shows `bitmap` on the button, its transparent colour left out.
  void showBitmap(const QPixmap& bitmap);

private:
  QToolButton* button() const;

  QPixmap shownBitmap;
  std::optional<IColor> transparentColor;
};
