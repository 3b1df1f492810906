/*
 * The font's code page conversions on Windows, through the Windows API.  The
 * start-up hands the program its words as UTF-8 and the console window shows
 * its output as UTF-8, so the program's text is UTF-8 here whatever the
 * C library's locale says.
 */

#include "code_page.h"

#include <system_error>

#include "cp437_graphics.h"
#include "wide_text.h"

constexpr UINT CP437 = 437;

namespace {

/*
 * Returns the code of one Basic Multilingual Plane character, or '?' when
 * code page 437 lacks it.  Windows' own table has no graphic characters,
 * and it would put a look-alike ("best fit") in place of others, such as a
 * for ā; here those count as lacking.
 */
char
code_of(wchar_t c)
{
	int graphic = graphic_code(c);
	if (graphic >= 0)
		return static_cast<char>(graphic);
	char code = '?';
	WideCharToMultiByte(CP437, WC_NO_BEST_FIT_CHARS, &c, 1, &code, 1, "?",
	    nullptr);
	return code;
}

}

std::string
cp437_from_utf8(std::string_view text)
{
	std::optional<std::wstring> wide = wide_from(text, CP_UTF8,
	    MB_ERR_INVALID_CHARS);
	if (!wide)
		return std::string(text);

	std::string codes;
	for (size_t i = 0; i < wide->size(); i++) {
		wchar_t c = (*wide)[i];
		/* A surrogate pair is one character beyond code page 437. */
		if (IS_HIGH_SURROGATE(c) && i + 1 < wide->size() &&
		    IS_LOW_SURROGATE((*wide)[i + 1])) {
			codes += '?';
			i++;
		} else {
			codes += code_of(c);
		}
	}
	return codes;
}

std::string
utf8_from_cp437(std::string_view codes)
{
	std::optional<std::wstring> wide = wide_from(codes, CP437);
	if (!wide)
		throw std::system_error(GetLastError(), std::system_category(),
		    "MultiByteToWideChar");
	return utf8_from_wide(*wide);
}

bool
locale_is_utf8()
{
	return true;
}
