#ifndef EXPECTED_BLOCKS_H
#define EXPECTED_BLOCKS_H

#include <array>
#include <string>
#include <vector>

/*
 * banner's expected output, written glyph by glyph: for the tests of the
 * Linux program, of the Windows program under Wine and of the DOS program in
 * DOSBox alike.
 */

/* Glyph rows, top first, as the font draws them. */
using glyph = std::array<const char *, 7>;

inline const glyph blank = { "        ", "        ", "        ", "        ",
    "        ", "        ", "        " };
inline const glyph H = { "        ", " *    * ", " *    * ", " *    * ",
    " ****** ", " *    * ", " *    * " };
inline const glyph i = { "        ", "        ", "   *    ", "        ",
    "   *    ", "   *    ", "   *    " };
inline const glyph A = { "        ", "   **   ", "  *  *  ", " *    * ",
    " ****** ", " *    * ", " *    * " };
inline const glyph B = { "        ", " *****  ", " *    * ", " *    * ",
    " *****  ", " *    * ", " *****  " };
inline const glyph C = { "        ", "  ****  ", " *    * ", " *      ",
    " *      ", " *    * ", "  ****  " };
inline const glyph a = { "        ", "        ", "  ***   ", "     *  ",
    "  ****  ", " *   *  ", "  *** * " };
inline const glyph f = { "        ", "        ", "  ***   ", " *   *  ",
    " **     ", " *      ", " *      " };
inline const glyph quote = { "        ", "   *  * ", "   *  * ", "  *  *  ",
    "        ", "        ", "        " };
inline const glyph question = { "        ", "  ****  ", " **  ** ", "    **  ",
    "   **   ", "        ", "   **   " };
inline const glyph c_cedilla = { "        ", "  ****  ", " *    * ", " *      ",
    " *    * ", "  ****  ", "   **   " };		/* 128 */
inline const glyph e_acute = { "    *   ", "  *     ", "  ****  ", " *    * ",
    " *****  ", " *      ", "  ****  " };		/* 130 */
inline const glyph reversed_not = { "        ", "        ", "        ", " ****** ",
    " *      ", " *      ", "        " };		/* 169 */
inline const glyph house = { "        ", "        ", "   **   ", "  *  *  ",
    " *    * ", " *    * ", " ****** " };		/* 127 */

/* The block of one group: seven rows side by side, then an empty line. */
inline std::string
block(const std::vector<glyph> &group)
{
	std::string text;
	for (int r = 0; r < 7; r++) {
		for (const glyph &g : group)
			text += g[r];
		text += '\n';
	}
	return text + '\n';
}

inline std::vector<glyph>
copies(const glyph &g, int n)
{
	return std::vector<glyph>(n, g);
}

inline std::string
repeat(const std::string &s, int n)
{
	std::string text;
	while (n-- > 0)
		text += s;
	return text;
}

#endif
