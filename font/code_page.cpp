#include "code_page.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <system_error>

namespace {

/*
 * An iconv conversion descriptor, closed when it goes out of scope.  Opening
 * one costs more than converting a word, so each thread keeps its own.
 */
class converter {
public:
	converter(const char *to, const char *from)
	    : cd(iconv_open(to, from))
	{
		if (cd == reinterpret_cast<iconv_t>(-1))
			throw std::system_error(errno, std::generic_category(),
			    "iconv_open");
	}
	~converter() { iconv_close(cd); }
	converter(const converter &) = delete;
	converter &operator=(const converter &) = delete;

	/*
	 * Converts from *in into *out as far as it can, advancing both;
	 * returns 0 when all input was converted, otherwise the errno value.
	 * Each call starts afresh, whatever the previous one stopped at.
	 */
	int convert(const char **in, size_t *inleft, char **out, size_t *outleft)
	{
		char **src = const_cast<char **>(in);
		iconv(cd, nullptr, nullptr, nullptr, nullptr);
		return iconv(cd, src, inleft, out, outleft) == static_cast<size_t>(-1)
		    ? errno : 0;
	}

private:
	iconv_t cd;
};

/*
 * Returns the length of the valid UTF-8 character at the start of text,
 * or 0 if the bytes there are not one.
 */
size_t
utf8_char_length(const char *text, size_t len)
{
	static thread_local converter decoder("UTF-32LE", "UTF-8");
	char one[4];	/* room for exactly one character */
	char *out = one;
	size_t outleft = sizeof(one);
	size_t inleft = len;

	decoder.convert(&text, &inleft, &out, &outleft);
	return len - inleft;
}

}

std::string
cp437_from_utf8(std::string_view text)
{
	/* ASCII is the same in both, and most text is ASCII. */
	if (std::all_of(text.begin(), text.end(),
	    [](unsigned char c) { return c < 0x80; }))
		return std::string(text);

	static thread_local converter encoder("CP437", "UTF-8");
	/* Every character takes at least one byte of UTF-8 and one code. */
	std::string codes(text.size(), '\0');
	const char *in = text.data();
	size_t inleft = text.size();
	char *out = codes.data();
	size_t outleft = codes.size();

	while (encoder.convert(&in, &inleft, &out, &outleft) != 0) {
		size_t len = utf8_char_length(in, inleft);
		if (len == 0)
			return std::string(text);
		/* A valid character that code page 437 lacks. */
		*out++ = '?';
		outleft--;
		in += len;
		inleft -= len;
	}
	codes.resize(codes.size() - outleft);
	return codes;
}

std::string
utf8_from_cp437(std::string_view codes)
{
	static thread_local converter decoder("UTF-8", "CP437");
	/* Every code page 437 character lies in the Basic Multilingual Plane. */
	std::string text(3 * codes.size(), '\0');
	const char *in = codes.data();
	size_t inleft = codes.size();
	char *out = text.data();
	size_t outleft = text.size();

	if (int error = decoder.convert(&in, &inleft, &out, &outleft))
		throw std::system_error(error, std::generic_category(), "iconv");
	text.resize(text.size() - outleft);
	return text;
}

bool
locale_is_utf8()
{
	return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}
