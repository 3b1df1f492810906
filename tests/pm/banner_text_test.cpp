/*
 * Checks the text that buildBannerText makes, with the glyph table filled once for the suite: a
 * line feed, seven rows of the phrase's glyphs, each glyph 8 columns wide, then a closing line
 * feed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BannerText.h"
#include "ExpectedBanners.h"
#include "glyph_table.h"

namespace {

class BannerTextTest : public testing::Test {
protected:
  static void SetUpTestSuite() { init_glyph_table(); }
};

TEST_F(BannerTextTest, EmptyPhraseGivesNineLineFeeds) {
  EXPECT_EQ(buildBannerText(""), std::string(9, '\n'));
}

TEST_F(BannerTextTest, PhraseWithoutGlyphsGivesNineLineFeeds) {
  EXPECT_EQ(buildBannerText("\xC8\xFF\x01\t"), std::string(9, '\n'));
}

TEST_F(BannerTextTest, HiIsOneBlockBetweenEmptyLines) {
  const std::string& expected = hiBanner;
  EXPECT_EQ(expected.size(), 121u);
  EXPECT_EQ(buildBannerText("Hi"), expected);
}

TEST_F(BannerTextTest, CharacterWithoutGlyphTakesNoWidthAndTrailingBlanksStay) {
  EXPECT_EQ(buildBannerText("H\xC8i"), buildBannerText("Hi"));
  const std::string withBlank = buildBannerText("H ");
  EXPECT_NE(withBlank.find(" *    *         \n"), std::string::npos);
  // Nine line feeds plus 7 rows of 8 columns for each of the two glyphs give 9 + 56 × 2 = 121, so
  // the blank's columns are kept.
  EXPECT_EQ(withBlank.size(), 9u + 56u * 2);
}

TEST_F(BannerTextTest, HighCodesAreLookedUpUnsigned) {
  // 128 is C cedilla: row 1 is 3c.
  const std::string text = buildBannerText("\x80");
  EXPECT_EQ(text.substr(1, 18), "        \n  ****  \n");
}

TEST_F(BannerTextTest, LongestPhraseIsOneUngroupedBlock) {
  const std::string text = buildBannerText(std::string(254, 'W'));
  // 254 glyphs of 8 columns make rows of 2032 characters, so the text is 9 + 254 × 56 = 14233 long
  // and its first row ends at 1 + 2032.
  EXPECT_EQ(text.size(), 14233u);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9);
  EXPECT_EQ(text.find('\n', 1), 1u + 2032u);
}

} // namespace
