/*
 * Checks glyph_table as init_glyph_table fills it: which codes have glyphs, the shape of each
 * cell, counts across the whole font, some rows written out, a digest of every byte and that a
 * second fill changes nothing. The table is a shared global filled once for the whole suite.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "glyph_table.h"

namespace {

class GlyphTable : public ::testing::Test {
protected:
	static void SetUpTestSuite() { init_glyph_table(); }

	// The std::string stops at the cell's first NUL, so an empty cell reads as "".
	static std::string row(int code, int r) { return glyph_table[code][r]; }

	static bool has_glyph(int code)
	{
		// Codes 0 to 31, 179 to 218 and 255 have no glyph.
		return (code >= 32 && code <= 178) || (code >= 219 && code <= 254);
	}

	static bool has_ink(const std::string &text)
	{
		return text.find('*') != std::string::npos;
	}
};

TEST_F(GlyphTable, CellsAreEightCharactersOfInkAndBlankOrWhollyEmpty)
{
	for (int code = 0; code < GLYPH_CODES; code++) {
		for (int r = 0; r < GLYPH_ROWS; r++) {
			SCOPED_TRACE(testing::Message() << "code " << code << " row " << r);
			const char *cell = glyph_table[code][r];
			if (has_glyph(code)) {
				EXPECT_EQ(std::string(cell).find_first_not_of(" *"),
				    std::string::npos);
				EXPECT_EQ(std::strlen(cell), 8u);
			} else {
				// Compares all GLYPH_WIDTH + 1 bytes, the terminator's place included, so a cell
				// is empty only if every byte is zero.
				EXPECT_EQ(std::string(cell, GLYPH_WIDTH + 1),
				    std::string(GLYPH_WIDTH + 1, '\0'));
			}
		}
	}
}

TEST_F(GlyphTable, FontFigures)
{
	int filled = 0, ink_in_row0 = 0;
	std::set<std::string> texts;
	std::vector<int> inkless, row0_ink_below_128;

	for (int code = 0; code < GLYPH_CODES; code++) {
		bool ink = false;
		for (int r = 0; r < GLYPH_ROWS; r++) {
			std::string text = row(code, r);
			// Empty cells belong to codes with no glyph, so filled counts only glyph rows: 147
			// codes from 32 to 178 and 36 from 219 to 254 make 183 × 7 = 1281.
			if (text.empty())
				continue;
			filled++;
			texts.insert(text);
			ink = ink || has_ink(text);
			// The first and last columns are always blank, which keeps a gap between glyphs set
			// side by side.
			EXPECT_EQ(text.front(), ' ') << "code " << code << " row " << r;
			EXPECT_EQ(text.back(), ' ') << "code " << code << " row " << r;
		}
		// Only codes that have a glyph can land here; space is the one among them with no ink.
		if (!row(code, 0).empty() && !ink)
			inkless.push_back(code);
		if (has_ink(row(code, 0))) {
			ink_in_row0++;
			if (code < 128)
				row0_ink_below_128.push_back(code);
		}
	}
	EXPECT_EQ(filled, 1281);
	EXPECT_EQ(texts.size(), 54u);
	EXPECT_EQ(inkless, std::vector<int>{32});
	EXPECT_EQ(ink_in_row0, 45);
	EXPECT_EQ(row0_ink_below_128, std::vector<int>{'<'});
}

TEST_F(GlyphTable, BottomRowIsBlankOnlyInTheListedGlyphs)
{
	// Twenty-one codes whose bottom row is all blank; a code with no glyph reads as "" and never
	// matches.
	const std::set<int> listed = { 32, 34, 39, 45, 61, 94, 95, 96, 126,
	    166, 167, 169, 170, 223, 246, 248, 249, 250, 252, 253, 254 };
	std::set<int> blank;

	for (int code = 0; code < GLYPH_CODES; code++)
		if (row(code, 6) == "        ")
			blank.insert(code);
	EXPECT_EQ(blank, listed);
}

TEST_F(GlyphTable, NamedRows)
{
	const std::string blank(8, ' ');
	const struct {
		int code;
		std::vector<std::string> rows;
	} cases[] = {
		{ ' ', { blank, blank, blank, blank, blank, blank, blank } },
		{ '<', { "     ** ", "     ** ", "   **   ", " **     ",
		    " **     ", "   **   ", "     ** " } },
		{ '>', { blank, " **     ", "   **   ", "     ** ",
		    "     ** ", "   **   ", " **     " } },
		{ '_', { blank, blank, blank, blank, blank, " ****** ", blank } },
		{ 128, { blank, "  ****  ", " *    * ", " *      ",
		    " *    * ", "  ****  ", "   **   " } },
		{ 177, { " * * *  ", "  * * * ", " * * *  ", "  * * * ",
		    " * * *  ", "  * * * ", " * * *  " } },
		{ 219, { " ****** ", " ****** ", " ****** ", " ****** ",
		    " ****** ", " ****** ", " ****** " } },
	};

	for (const auto &c : cases) {
		std::vector<std::string> rows;
		for (int r = 0; r < GLYPH_ROWS; r++)
			rows.push_back(row(c.code, r));
		EXPECT_EQ(rows, c.rows) << "code " << c.code;
	}
}

/*
 * Pins every row of every glyph: a digest (64-bit FNV-1a) of the whole table
 * as it is stored, empty cells included.  The value was taken from a table
 * checked row by row against the font's design.
 */
TEST_F(GlyphTable, EveryRowIsPinned)
{
	// Starts at the FNV-1a 64-bit offset basis and multiplies by its prime after each XOR; the
	// walk covers all sizeof(glyph_table) bytes, so the zeros after each row's terminator count
	// too.
	uint64_t digest = 0xcbf29ce484222325;
	for (unsigned char byte : std::string_view(&glyph_table[0][0][0],
	    sizeof(glyph_table)))
		digest = (digest ^ byte) * 0x100000001b3;
	EXPECT_EQ(digest, 0x3577e76373e21e0du) << std::hex << "digest " << digest;
}

TEST_F(GlyphTable, AnotherFillChangesNothing)
{
	// Snapshot of the table after the suite's first fill.
	std::vector<char> before(sizeof(glyph_table));
	std::memcpy(before.data(), glyph_table, sizeof(glyph_table));

	// A second fill must leave every byte as it was, padding included.
	init_glyph_table();
	EXPECT_EQ(0, std::memcmp(before.data(), glyph_table, sizeof(glyph_table)));
}

}
