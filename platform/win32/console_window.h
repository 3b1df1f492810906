#ifndef CONSOLE_WINDOW_H
#define CONSOLE_WINDOW_H

#include <string>
#include <string_view>
#include <windows.h>

#include "screen_buffer.h"

/*
 * The window that shows what the program writes to standard output (and
 * standard error) as UTF-8 text.  It opens with the first output, titled
 * with the program file's path, and shows the text in a read-only edit
 * control, so that other programs can read it with WM_GETTEXT.  When the
 * program has ended it stays open, titled "(Inactive <path>)", until the
 * user closes it.  A run that writes nothing opens no window.
 *
 * The window has a thread of its own, which reads the program's output
 * from a pipe and runs the window's messages.  The program's end is the
 * destruction of the console_window.
 */
class console_window {
public:
	/* Sends standard output and standard error into the window. */
	explicit console_window(std::wstring path);
	/*
	 * Ends the output; returns when the window, if one opened, has been
	 * closed.
	 */
	~console_window();
	console_window(const console_window &) = delete;
	console_window &operator=(const console_window &) = delete;

private:
	static DWORD WINAPI thread_main(void *self);
	static LRESULT CALLBACK frame_procedure(HWND frame, UINT message,
	    WPARAM wparam, LPARAM lparam);
	void show_output();
	/* Reads what the pipe holds; false when it held nothing. */
	bool drain();
	void append(std::string_view bytes);
	void show();
	void open();

	std::wstring path;
	HANDLE output = nullptr;	/* the pipe's read end */
	HANDLE ended = nullptr;		/* set when the program has ended */
	HANDLE thread = nullptr;
	HWND frame = nullptr;
	HWND text_field = nullptr;
	HFONT font = nullptr;
	bool closed = false;		/* the user closed the window early */
	screen_buffer screen;
	std::string unfinished;		/* the start of a UTF-8 character */
};

#endif
