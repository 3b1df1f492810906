#include "QKOrvane.h"

#include "BannerText.h"
#include "IEntryField.h"
#include "IMultiLineEdit.h"
#include "glyph_table.h"

void QKOrvane::initGlyphTable() {
  init_glyph_table();
}

void QKOrvane::generateBanner() {
  const std::string banner = buildBannerText(phraseField->text());
  bannerEdit->insert(banner.c_str(), 0, IMultiLineEdit::cfText);
}
