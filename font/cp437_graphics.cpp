/*
 * Maps a Unicode character to the code page 437 code whose graphic it is, checking the house first
 * and then searching the table, whose entry at index i is code i + 1.
 */
#include "cp437_graphics.h"

#include <cstddef>
#include <iterator>

namespace {

/* The graphic characters of codes 1 to 31, in code order. */
const char32_t low_graphics[] = {
	U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660',	/* ☺☻♥♦♣♠ */
	U'\u2022', U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640',	/* •◘○◙♂♀ */
	U'\u266A', U'\u266B', U'\u263C', U'\u25BA', U'\u25C4', U'\u2195',	/* ♪♫☼►◄↕ */
	U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8', U'\u2191',	/* ‼¶§▬↨↑ */
	U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2',	/* ↓→←∟↔▲ */
	U'\u25BC',								/* ▼ */
};

const char32_t house = U'\u2302';	/* ⌂, code 127 */

}

int
graphic_code(char32_t c)
{
	if (c == house)
		return 127;
	// U+263A at index 0 gives code 1.
	for (std::size_t i = 0; i < std::size(low_graphics); i++)
		if (low_graphics[i] == c)
			return static_cast<int>(i) + 1;
	return -1;
}
