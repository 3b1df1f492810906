#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "code_page.h"

namespace {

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
