#include "console_window.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <system_error>

#include "wide_text.h"

namespace {

const wchar_t FRAME_CLASS[] = L"BannerConsole";
/* As large as the program's own output buffer. */
constexpr DWORD PIPE_SIZE = 1 << 16;
/*
 * How often the window looks for output while the program runs.  It is
 * told when the program ends, not by the pipe's end: under Wine, a read
 * that waits on the pipe can miss that.
 */
constexpr DWORD POLL_MS = 10;

/*
 * Returns how many bytes at the end of text begin a UTF-8 character that
 * is not complete yet; the pipe may cut the output anywhere.
 */
size_t
unfinished_length(std::string_view text)
{
	for (size_t back = 1; back <= 3 && back <= text.size(); back++) {
		unsigned char c = text[text.size() - back];
		if ((c & 0xC0) != 0x80) {
			size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
			return need > back ? back : 0;
		}
	}
	return 0;
}

/* The size of one character cell of a fixed-pitch font. */
SIZE
cell_size(HFONT font)
{
	HDC dc = GetDC(nullptr);
	HGDIOBJ old = SelectObject(dc, font);
	TEXTMETRICW metrics;
	GetTextMetricsW(dc, &metrics);
	SelectObject(dc, old);
	ReleaseDC(nullptr, dc);
	return SIZE{ metrics.tmAveCharWidth, metrics.tmHeight };
}

/* Points the stream at the file descriptor, as text that ends lines with CR LF. */
void
redirect(FILE *stream, int fd)
{
	/* A program without a console starts with no file behind the stream. */
	if (freopen("NUL", "w", stream) == nullptr || _dup2(fd, _fileno(stream)) != 0)
		throw std::system_error(errno, std::generic_category(),
		    "redirecting the output");
}

}

console_window::console_window(std::wstring path)
    : path(std::move(path))
{
	HANDLE input;
	ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
	if (ended == nullptr || !CreatePipe(&output, &input, nullptr, PIPE_SIZE))
		throw std::system_error(GetLastError(), std::system_category(),
		    "CreatePipe");
	int fd = _open_osfhandle(reinterpret_cast<intptr_t>(input),
	    _O_WRONLY | _O_TEXT);
	redirect(stdout, fd);
	redirect(stderr, fd);
	_close(fd);
	thread = CreateThread(nullptr, 0, thread_main, this, 0, nullptr);
	if (thread == nullptr)
		throw std::system_error(GetLastError(), std::system_category(),
		    "CreateThread");
}

console_window::~console_window()
{
	/* The streams' last bytes go into the pipe; nothing after them could reach the window. */
	freopen("NUL", "w", stdout);
	freopen("NUL", "w", stderr);
	SetEvent(ended);
	WaitForSingleObject(thread, INFINITE);
	CloseHandle(thread);
	CloseHandle(ended);
	CloseHandle(output);
	if (font != nullptr)
		DeleteObject(font);
}

DWORD WINAPI
console_window::thread_main(void *self)
{
	static_cast<console_window *>(self)->show_output();
	return 0;
}

void
console_window::show_output()
{
	MSG message;

	for (;;) {
		/* Seen before the pipe is drained, the end comes after all output. */
		bool program_ended = WaitForSingleObject(ended, 0) == WAIT_OBJECT_0;
		if (drain())
			show();
		if (program_ended)
			break;
		MsgWaitForMultipleObjects(1, &ended, FALSE, POLL_MS, QS_ALLINPUT);
		while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
			TranslateMessage(&message);
			DispatchMessageW(&message);
		}
	}
	if (frame == nullptr)
		return;
	SetWindowTextW(frame, (L"(Inactive " + path + L")").c_str());
	while (GetMessageW(&message, nullptr, 0, 0) > 0) {
		TranslateMessage(&message);
		DispatchMessageW(&message);
	}
}

bool
console_window::drain()
{
	char bytes[PIPE_SIZE];
	DWORD waiting, n;
	bool read = false;

	while (PeekNamedPipe(output, nullptr, 0, nullptr, &waiting, nullptr) &&
	    waiting > 0 && ReadFile(output, bytes, std::min(waiting, PIPE_SIZE), &n,
	    nullptr)) {
		append(std::string_view(bytes, n));
		read = true;
	}
	return read;
}

void
console_window::append(std::string_view bytes)
{
	if (closed)
		return;
	unfinished.append(bytes);
	size_t complete = unfinished.size() - unfinished_length(unfinished);
	screen.write(wide_from(std::string_view(unfinished).substr(0, complete),
	    CP_UTF8).value_or(std::wstring()));
	unfinished.erase(0, complete);
}

void
console_window::show()
{
	if (closed)
		return;
	if (frame == nullptr)
		open();
	SetWindowTextW(text_field, screen.text().c_str());
	/* The caret stands where the next output would go, as a console's cursor does. */
	WPARAM cursor = screen.cursor();
	SendMessageW(text_field, EM_SETSEL, cursor, cursor);
}

void
console_window::open()
{
	HINSTANCE instance = GetModuleHandleW(nullptr);
	WNDCLASSW frame_class{};
	frame_class.lpfnWndProc = frame_procedure;
	frame_class.hInstance = instance;
	frame_class.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
	frame_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
	frame_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
	frame_class.lpszClassName = FRAME_CLASS;
	RegisterClassW(&frame_class);

	font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
	    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
	    DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
	SIZE cell = cell_size(font);
	int width = cell.cx * screen_buffer::COLUMNS;
	int height = cell.cy * screen_buffer::LINES;

	/* The window fits the buffer exactly, so it keeps its size. */
	const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
	RECT bounds{ 0, 0, width, height };
	AdjustWindowRect(&bounds, style, FALSE);
	frame = CreateWindowW(FRAME_CLASS, path.c_str(), style, CW_USEDEFAULT,
	    CW_USEDEFAULT, bounds.right - bounds.left, bounds.bottom - bounds.top,
	    nullptr, nullptr, instance, this);
	text_field = CreateWindowW(L"EDIT", L"", WS_CHILD | WS_VISIBLE |
	    ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL, 0, 0, width, height,
	    frame, nullptr, instance, nullptr);
	SendMessageW(text_field, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
	SendMessageW(text_field, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
	ShowWindow(frame, SW_SHOWNORMAL);
}

LRESULT CALLBACK
console_window::frame_procedure(HWND frame, UINT message, WPARAM wparam,
    LPARAM lparam)
{
	if (message == WM_NCCREATE) {
		auto create = reinterpret_cast<CREATESTRUCTW *>(lparam);
		SetWindowLongPtrW(frame, GWLP_USERDATA,
		    reinterpret_cast<LONG_PTR>(create->lpCreateParams));
	}
	auto self = reinterpret_cast<console_window *>(
	    GetWindowLongPtrW(frame, GWLP_USERDATA));

	switch (message) {
	case WM_CTLCOLORSTATIC:
		/* A read-only edit control would be grey; the console is white. */
		SetBkColor(reinterpret_cast<HDC>(wparam), RGB(255, 255, 255));
		return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
	case WM_SETFOCUS:
		SetFocus(self->text_field);
		return 0;
	case WM_DESTROY:
		self->frame = nullptr;
		self->closed = true;
		PostQuitMessage(0);
		return 0;
	}
	return DefWindowProcW(frame, message, wparam, lparam);
}
