/*
 * Holds the console window's text as lines of whole characters and rebuilds UTF-16 from them on
 * each call. write joins each surrogate pair into one character for put, which overwrites or
 * appends at the column and wraps at COLUMNS through new_line; new_line drops the earliest line
 * once there are more than LINES.
 */
#include "screen_buffer.h"

namespace {

bool
is_high_surrogate(char32_t c)
{
	return c >= 0xD800 && c < 0xDC00;
}

bool
is_low_surrogate(char32_t c)
{
	return c >= 0xDC00 && c < 0xE000;
}

/* Appends the characters as UTF-16: one unit each, or a surrogate pair. */
void
append_utf16(std::wstring &text, std::u32string_view characters)
{
	for (char32_t c : characters) {
		if (c < 0x10000) {
			text += static_cast<wchar_t>(c);
		} else {
			c -= 0x10000;
			text += static_cast<wchar_t>(0xD800 + (c >> 10));
			text += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
		}
	}
}

}

void
screen_buffer::write(std::wstring_view text)
{
	for (size_t i = 0; i < text.size(); i++) {
		char32_t c = text[i];
		/* A lone surrogate stays one character of its own. */
		if (is_high_surrogate(c) && i + 1 < text.size() &&
		    is_low_surrogate(text[i + 1]))
			c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
		put(c);
	}
}

std::wstring
screen_buffer::text() const
{
	std::wstring all;
	for (const std::u32string &line : lines) {
		if (&line != &lines.front())
			all += L"\r\n";
		append_utf16(all, line);
	}
	return all;
}

size_t
screen_buffer::cursor() const
{
	std::wstring after;
	// Measures, in UTF-16 units, what follows the column on the last line. For a last line "abc"
	// with the column at 1, that is 2 units, so the cursor stands 2 units before the end of
	// text().
	append_utf16(after, std::u32string_view(lines.back()).substr(column));
	return text().size() - after.size();
}

void
screen_buffer::put(char32_t c)
{
	if (c == U'\r') {
		column = 0;
	} else if (c == U'\n') {
		new_line();
	} else {
		if (column == COLUMNS)
			new_line();
		std::u32string &line = lines.back();
		if (column < line.size())
			line[column] = c;
		else
			line += c;
		column++;
	}
}

void
screen_buffer::new_line()
{
	lines.emplace_back();
	if (lines.size() > LINES)
		lines.pop_front();
	column = 0;
}
