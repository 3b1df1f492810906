#ifndef CODE_PAGE_H
#define CODE_PAGE_H

#include <string>
#include <string_view>

/*
 * The font is laid out in IBM PC code page 437 order, while the host's text
 * is UTF-8.  These helpers convert between the two with iconv, or in the
 * Windows build through the Windows API.
 */

/*
 * Returns the code page 437 codes of UTF-8 text, one byte per character.
 * The graphic characters of codes 1-31 and 127 (such as the house) get
 * their codes as well as the control characters do.  A character that code
 * page 437 lacks (such as the euro sign or any CJK character) becomes '?'.
 * Text that is not valid UTF-8 is returned unchanged, so that each of its
 * bytes is taken as one code.  ASCII text needs no conversion; for other
 * text, throws std::system_error when iconv cannot open the conversion, such
 * as where no converter for code page 437 is installed.
 */
std::string cp437_from_utf8(std::string_view text);

/*
 * Returns the UTF-8 text of code page 437 codes; every code 0-255 has one,
 * and codes 1-31 and 127 are the control characters, so that line ends and
 * tabs keep their meaning.  Throws std::system_error as cp437_from_utf8
 * does.
 */
std::string utf8_from_cp437(std::string_view codes);

/* Whether the character set of the current locale (see setlocale) is UTF-8. */
bool locale_is_utf8();

#endif
