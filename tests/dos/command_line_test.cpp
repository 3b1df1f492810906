#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"

namespace {

std::vector<std::string>
split(std::string line, int max = 64)
{
	std::vector<char *> words(max);
	int count = split_command_line(line.data(), words.data(), max);
	return std::vector<std::string>(words.begin(), words.begin() + count);
}

TEST(DosCommandLine, Splits)
{
	using words = std::vector<std::string>;
	const struct {
		const char *line;
		words expected;
	} cases[] = {
		{ "", {} },
		{ " \t ", {} },
		{ "Hi", { "Hi" } },
		{ " AB  C ", { "AB", "C" } },
		/* A tab separates words, as a blank does. */
		{ "AB\tC", { "AB", "C" } },
		{ "\"H i\" C", { "H i", "C" } },
		{ "\"a\tb\"", { "a\tb" } },
		{ "x\"a b\"y", { "xa by" } },
		{ "\"\"", { "" } },
		{ "C \"\" C", { "C", "", "C" } },
		/* An open phrase runs to the end of the line. */
		{ "\"a b", { "a b" } },
		/* A backslash stands for a quote only directly before one. */
		{ "H\\\"i", { "H\"i" } },
		{ "\\\"", { "\"" } },
		{ "\"a\\\" b\"", { "a\" b" } },
		{ "a\\b c\\", { "a\\b", "c\\" } },
		{ "a\\\\\"b c\"", { "a\\\"b", "c" } },
		{ "\x80\xB1 \xFF", { "\x80\xB1", "\xFF" } },
	};

	for (const auto &c : cases)
		EXPECT_EQ(split(c.line), c.expected) << "line " << testing::PrintToString(c.line);
}

TEST(DosCommandLine, StopsAtTheLimitOfWords)
{
	EXPECT_EQ(split("a b c d", 2), (std::vector<std::string>{ "a", "b" }));
}

}
