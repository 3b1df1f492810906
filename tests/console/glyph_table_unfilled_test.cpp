/*
 * Checks that every byte of the glyph table is still zero before anything fills it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "glyph_table.h"

namespace {

TEST(GlyphTableUnfilled, EveryCellIsEmptyBeforeTheFirstFill)
{
	std::vector<char> zeros(sizeof(glyph_table), '\0');
	EXPECT_EQ(0, std::memcmp(glyph_table, zeros.data(), sizeof(glyph_table)));
}

}
