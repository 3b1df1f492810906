/*
 * Builds a QFont from a face name. "System VIO" and "Helv" start from the host's fixed or general
 * system font with a matching style hint. Any other name is set as the family, and the point size
 * is applied in every case.
 */
#include "IFont.h"

#include <QFontDatabase>
#include <cstring>

IFont::IFont(const char* faceName, unsigned long pointSize, bool, bool) {
  if (std::strcmp(faceName, "System VIO") == 0) {
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
  } else if (std::strcmp(faceName, "Helv") == 0) {
    font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
  } else {
    // Latin-1 reads each byte of the name as one character.
    font.setFamily(QString::fromLatin1(faceName));
  }
  font.setPointSize(static_cast<int>(pointSize));
}

IFont& IFont::setBold(bool on) {
  font.setBold(on);
  return *this;
}

IFont& IFont::setItalic(bool on) {
  font.setItalic(on);
  return *this;
}

IFont& IFont::setUnderscore(bool on) {
  font.setUnderline(on);
  return *this;
}

IFont& IFont::setStrikeout(bool on) {
  font.setStrikeOut(on);
  return *this;
}

// The host draws no outline faces; an outline font is drawn as the plain face.
IFont& IFont::setOutline(bool) {
  return *this;
}
