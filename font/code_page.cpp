#include "code_page.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <system_error>

#include "cp437_graphics.h"

namespace {

/*
 * Why a conversion could not be opened, in the user's words.  A conversion
 * that iconv does not know means that the code page 437 converter is not
 * installed: the other side is UTF-8 or UTF-32, which glibc always has.
 */
class opening_errors : public std::error_category {
public:
	const char *name() const noexcept override { return "conversion"; }
	std::string message(int error) const override
	{
		if (error == EINVAL)
			return "no converter for code page 437 is installed";
		return std::string("the converter for code page 437 cannot be opened: ") +
		    std::strerror(error);
	}
};

/*
 * An iconv conversion descriptor, closed when it goes out of scope.  Opening
 * one costs more than converting a word, so each thread keeps its own.
 */
class converter {
public:
	converter(const char *to, const char *from)
	    : cd(iconv_open(to, from))
	{
		static const opening_errors opening;

		if (cd == reinterpret_cast<iconv_t>(-1))
			throw std::system_error(errno, opening);
	}
	~converter() { iconv_close(cd); }
	converter(const converter &) = delete;
	converter &operator=(const converter &) = delete;

	/*
	 * Converts text into out as far as out has room, and cuts out to what
	 * was written; returns 0 when all of text was converted, otherwise the
	 * errno value.  Each call starts afresh, whatever the previous one
	 * stopped at.
	 */
	int convert(std::string_view text, std::string &out)
	{
		char *in = const_cast<char *>(text.data());
		size_t inleft = text.size();
		char *dst = out.data();
		size_t outleft = out.size();

		iconv(cd, nullptr, nullptr, nullptr, nullptr);
		int error = iconv(cd, &in, &inleft, &dst, &outleft) ==
		    static_cast<size_t>(-1) ? errno : 0;
		out.resize(out.size() - outleft);
		return error;
	}

private:
	iconv_t cd;
};

/* ASCII is the same in both, and most text is ASCII. */
bool
is_ascii(std::string_view text)
{
	return std::all_of(text.begin(), text.end(),
	    [](unsigned char c) { return c < 0x80; });
}

/* Decodes UTF-8 text into chars; false if the text is not valid UTF-8. */
bool
decode_utf8(std::string_view text, std::u32string &chars)
{
	static thread_local converter decoder("UTF-32LE", "UTF-8");
	std::string utf32(4 * text.size(), '\0');

	if (decoder.convert(text, utf32) != 0)
		return false;
	chars.resize(utf32.size() / 4);
	for (size_t i = 0; i < chars.size(); i++)
		for (int byte = 3; byte >= 0; byte--)
			chars[i] = chars[i] << 8 |
			    static_cast<unsigned char>(utf32[4 * i + byte]);
	return true;
}

/*
 * Returns the code of one character, or '?' if code page 437 lacks it.
 * Converting one character at a time shows the characters that iconv drops
 * without an error, such as the tag characters U+E0000 to U+E007F.
 */
char
code_of(char32_t c)
{
	int graphic = graphic_code(c);
	if (graphic >= 0)
		return static_cast<char>(graphic);

	static thread_local converter encoder("CP437", "UTF-32LE");
	const char utf32[4] = { static_cast<char>(c), static_cast<char>(c >> 8),
	    static_cast<char>(c >> 16), static_cast<char>(c >> 24) };
	std::string code(1, '\0');

	if (encoder.convert(std::string_view(utf32, sizeof(utf32)), code) != 0 ||
	    code.size() != 1)
		return '?';
	return code[0];
}

}

std::string
cp437_from_utf8(std::string_view text)
{
	std::u32string chars;

	if (is_ascii(text) || !decode_utf8(text, chars))
		return std::string(text);
	std::string codes;
	codes.reserve(chars.size());
	for (char32_t c : chars)
		codes += code_of(c);
	return codes;
}

std::string
utf8_from_cp437(std::string_view codes)
{
	if (is_ascii(codes))
		return std::string(codes);

	static thread_local converter decoder("UTF-8", "CP437");
	/* Every code page 437 character lies in the Basic Multilingual Plane. */
	std::string text(3 * codes.size(), '\0');

	if (int error = decoder.convert(codes, text))
		throw std::system_error(error, std::generic_category(), "iconv");
	return text;
}

bool
locale_is_utf8()
{
	return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}
