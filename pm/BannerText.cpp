/*
 * Builds the banner row by row, appending row r of every character's glyph before each line feed.
 */
#include "BannerText.h"

#include "glyph_table.h"

std::string buildBannerText(std::string_view phrase) {
  std::string text;
  text.reserve(2 + GLYPH_ROWS * (phrase.size() * GLYPH_WIDTH + 1));
  text += '\n';
  for (int row = 0; row < GLYPH_ROWS; ++row) {
    for (const char c : phrase)
      text += glyph_table[static_cast<unsigned char>(c)][row];
    text += '\n';
  }
  text += '\n';
  return text;
}
