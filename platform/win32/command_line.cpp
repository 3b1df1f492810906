/*
 * Scans the line once, flipping quoted at each double quote and cutting words only at unquoted
 * blanks.
 */
#include "command_line.h"

std::vector<std::wstring>
split_command_line(std::wstring_view line)
{
	std::vector<std::wstring> words;
	std::wstring word;
	bool in_word = false, quoted = false;

	for (wchar_t c : line) {
		if (c == L'\r')
			break;
		if (c == L'"') {
			quoted = !quoted;
			// A quote starts a word even when nothing lies between the quotes, which is how ""
			// yields an empty word.
			in_word = true;
		} else if (c == L' ' && !quoted) {
			if (in_word)
				words.push_back(std::move(word));
			word.clear();
			in_word = false;
		} else {
			word += c;
			in_word = true;
		}
	}
	if (in_word)
		words.push_back(std::move(word));
	return words;
}
