#pragma once

#include <QFont>

// A font by face name and point size. "Helv" is the host's sans-serif face and "System VIO"
// its fixed-pitch face; any other name is asked of the host as it stands.
class IFont {
public:
  IFont(const char* faceName, unsigned long pointSize, bool useFixedSize = false,
        bool useVectorOnly = false);

  IFont& setBold(bool on = true);
  IFont& setItalic(bool on = true);
  IFont& setUnderscore(bool on = true);
  IFont& setStrikeout(bool on = true);
  IFont& setOutline(bool on = true);

  const QFont& qFont() const { return font; }

private:
  QFont font;
};
