#ifndef SCREEN_BUFFER_H
#define SCREEN_BUFFER_H

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

/*
 * The console window's text: 80 columns by 25 lines, written like a
 * terminal.  A carriage return goes back to the start of the line, a line
 * feed goes to the start of the next one, and a character past column 80
 * goes on at the start of the next line.  A new line past the 25th scrolls
 * the earliest line away.
 */
class screen_buffer {
public:
	static constexpr size_t COLUMNS = 80;
	static constexpr size_t LINES = 25;

	void write(std::wstring_view text);

	/* The lines, the cursor's line last, each but the last ended by CR LF. */
	std::wstring text() const;

private:
	void new_line();

	std::deque<std::wstring> lines{ std::wstring() };
	size_t column = 0;
};

#endif
