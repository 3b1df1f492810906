#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <string_view>

#include "code_page.h"

namespace {

using namespace std::literals;

/* The characters of the 256 codes as code page 437 shows them. */
constexpr std::u32string_view cp437_chars =
    U"\0☺☻♥♦♣♠•◘○◙♂♀♪♫☼" U"►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    U" !\"#$%&'()*+,-./" U"0123456789:;<=>?"
    U"@ABCDEFGHIJKLMNO" U"PQRSTUVWXYZ[\\]^_"
    U"`abcdefghijklmno" U"pqrstuvwxyz{|}~⌂"
    U"ÇüéâäàåçêëèïîìÄÅ" U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»" U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧" U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩" U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0"sv;

/* Encodes one character as UTF-8, independently of iconv. */
std::string
utf8_of(char32_t c)
{
	auto byte = [](char32_t b) { return static_cast<char>(b); };
	auto tail = [&](int shift) { return byte(0x80 | (c >> shift & 0x3F)); };

	if (c < 0x80)
		return { byte(c) };
	if (c < 0x800)
		return { byte(0xC0 | c >> 6), tail(0) };
	if (c < 0x10000)
		return { byte(0xE0 | c >> 12), tail(6), tail(0) };
	return { byte(0xF0 | c >> 18), tail(12), tail(6), tail(0) };
}

TEST(CodePage, EveryCharacterGetsItsCodeOrAQuestionMark)
{
	ASSERT_EQ(cp437_chars.size(), 256u);
	testing::Message wrong;
	int wrong_count = 0;

	for (char32_t c = 0; c <= 0x10FFFF; c++) {
		if (c >= 0xD800 && c <= 0xDFFF)
			continue;	/* surrogates are no characters */
		size_t code = cp437_chars.find(c);
		/* The control characters keep their codes beside the graphics. */
		if (c < 0x20 || c == 0x7F)
			code = c;
		const std::string expected(1,
		    code == cp437_chars.npos ? '?' : static_cast<char>(code));
		const std::string got = cp437_from_utf8(utf8_of(c));
		if (got != expected && wrong_count++ < 10)
			wrong << std::hex << " U+" << static_cast<unsigned long>(c)
			    << " gives " << testing::PrintToString(got) << ";";
	}
	EXPECT_EQ(wrong_count, 0) << "characters converted wrongly:" << wrong;
}

TEST(CodePage, EveryCodeSurvivesTheRoundTrip)
{
	std::string all;
	for (int code = 0; code < 256; code++) {
		std::string one(1, static_cast<char>(code));
		EXPECT_EQ(cp437_from_utf8(utf8_from_cp437(one)), one) << "code " << code;
		all += one;
	}
	EXPECT_EQ(cp437_from_utf8(utf8_from_cp437(all)), all);
}

TEST(CodePage, FromUtf8)
{
	const struct {
		const char *text;
		std::string codes;
	} cases[] = {
		{ "", "" },
		{ "Hi there", "Hi there" },
		{ "Café", "Caf\x82" },
		{ "Ç▒█", "\x80\xB1\xDB" },
		/* Characters that code page 437 lacks become '?'. */
		{ "€", "?" },
		{ "a€b中c😀", "a?b?c?" },
		/* Text that is not UTF-8 is kept byte for byte, all of it. */
		{ "\x80", "\x80" },
		{ "Caf\xE9", "Caf\xE9" },
		{ "\xC3\xA9\x80", "\xC3\xA9\x80" },
		{ "€\xFF", "€\xFF" },
		{ "ab\xC3", "ab\xC3" },
		{ "\xC0\xAF", "\xC0\xAF" },
		/* A conversion after a failed one starts afresh. */
		{ "Ça", "\x80" "a" },
	};

	for (const auto &c : cases)
		EXPECT_EQ(cp437_from_utf8(c.text), c.codes) << "text \"" << c.text << "\"";
}

TEST(CodePage, ToUtf8)
{
	EXPECT_EQ(utf8_from_cp437(""), "");
	EXPECT_EQ(utf8_from_cp437("Caf\x82"), "Café");
	EXPECT_EQ(utf8_from_cp437("\xB1\xE0\xFE"), "▒α■");
	/* Codes below 32 and 127 stay control characters: tabs and line ends. */
	EXPECT_EQ(utf8_from_cp437("\x01\t\x82\r\n\x7F"), "\x01\té\r\n\x7F");
}

TEST(CodePage, LocaleIsUtf8FollowsTheCharacterSet)
{
	std::string saved = setlocale(LC_ALL, nullptr);

	ASSERT_NE(setlocale(LC_ALL, "C"), nullptr);
	EXPECT_FALSE(locale_is_utf8());
	ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
	EXPECT_TRUE(locale_is_utf8());
	setlocale(LC_ALL, saved.c_str());
}

}
