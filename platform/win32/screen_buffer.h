#ifndef SCREEN_BUFFER_H
#define SCREEN_BUFFER_H

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

/*
 * The console window's text: 80 columns by 25 lines, written like a
 * terminal.  A column holds one character, a surrogate pair included.  A
 * carriage return goes back to the start of the line, a line feed goes to
 * the start of the next one, and a character past column 80 goes on at the
 * start of the next line.  A new line past the 25th scrolls the earliest
 * line away.
 */
class screen_buffer {
public:
	static constexpr size_t COLUMNS = 80;
	static constexpr size_t LINES = 25;

	/* Writes UTF-16 text, which must not end inside a surrogate pair. */
	void write(std::wstring_view text);

	/* The lines, the cursor's line last, each but the last ended by CR LF. */
	std::wstring text() const;

	/* Where the cursor stands in text(), in UTF-16 units. */
	size_t cursor() const;

private:
	void put(char32_t c);
	void new_line();

	/* One character per column. */
	std::deque<std::u32string> lines{ std::u32string() };
	size_t column = 0;
};

#endif
