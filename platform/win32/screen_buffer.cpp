#include "screen_buffer.h"

void
screen_buffer::write(std::wstring_view text)
{
	for (wchar_t c : text) {
		if (c == L'\r') {
			column = 0;
		} else if (c == L'\n') {
			new_line();
		} else {
			if (column == COLUMNS)
				new_line();
			std::wstring &line = lines.back();
			if (column < line.size())
				line[column] = c;
			else
				line += c;
			column++;
		}
	}
}

std::wstring
screen_buffer::text() const
{
	std::wstring all;
	for (const std::wstring &line : lines) {
		if (&line != &lines.front())
			all += L"\r\n";
		all += line;
	}
	return all;
}

void
screen_buffer::new_line()
{
	lines.emplace_back();
	if (lines.size() > LINES)
		lines.pop_front();
	column = 0;
}
