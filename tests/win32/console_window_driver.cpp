/*
 * Runs banner.exe as a user would, once per case: starts it with a command
 * line, waits until its console window is titled "(Inactive <path>)", reads
 * the window's text and compares it with the expected text, checks that the
 * caret stands after the text, closes the window and checks the exit status.
 * Usage: console_window_driver path\to\banner.exe
 */

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Patience.h"
#include "expected_blocks.h"
#include "wide_text.h"

namespace {

constexpr DWORD PATIENCE_MS = patienceMilliseconds;
constexpr size_t WINDOW_LINES = 25;

struct window_case {
	const char *name;
	std::wstring program;	/* where banner.exe is put for the case */
	std::wstring words;	/* the command line after the program's name */
	/*
	 * What banner writes, with "\n" line ends and ending with one; nothing:
	 * no window may open.
	 */
	std::optional<std::string> output;
	DWORD status;
};

/*
 * The window's text for the output: the output's last 25 lines, ended by
 * CR LF.  The line that the output leaves unended is one of them.
 */
std::string
window_text(const std::string &output)
{
	std::vector<std::string> lines{ "" };
	for (char c : output) {
		if (c == '\n')
			lines.emplace_back();
		else
			lines.back() += c;
	}
	std::string text;
	for (size_t n = lines.size() > WINDOW_LINES ? lines.size() - WINDOW_LINES : 0;
	    n < lines.size(); n++)
		text += lines[n] + (n + 1 < lines.size() ? "\r\n" : "");
	return text;
}

/* A line of the usage box: the text, then blanks to 51 characters. */
std::string
box_line(std::string line)
{
	size_t characters = 0;
	for (unsigned char c : line)
		characters += (c & 0xC0) != 0x80;
	return line + std::string(51 - characters, ' ') + "\n";
}

/* The usage box, which the usage line follows. */
std::string
usage_box()
{
	const std::string rule = box_line("   " + std::string(47, '_'));
	return "\n" + rule +
	    box_line("    ▒▒▒") +
	    box_line("   ▒   ▒ ▒ ▒▒ ▒   ▒  ▒▒▒ ▒▒▒   ▒▒") +
	    box_line("   ▒   ▒ ▒▒   ▒   ▒ ▒  ▒ ▒  ▒ ▒▒▒▒") +
	    box_line("   ▒   ▒ ▒     ▒ ▒  ▒  ▒ ▒  ▒ ▒") +
	    box_line("    ▒▒▒  ▒      ▒    ▒▒▒ ▒  ▒  ▒▒▒") +
	    box_line("") +
	    box_line("   UNIX-style banner creation software for") +
	    box_line("   OS/2, DOS, and Windows (TM).") +
	    box_line("   (C) The Orvane authors") +
	    box_line("   Source and notes: see the README of Orvane.") +
	    box_line("   Questions and faults: the project's issues.") +
	    rule + box_line("");
}

const wchar_t PROGRAM[] = L"C:\\banner.exe";
/* Long enough that the usage line runs past the window's 80 columns. */
const wchar_t LONG_PROGRAM[] =
    L"C:\\a folder whose name runs long\\so that the usage line\\banner.exe";
/* Puts 𝄞, two UTF-16 units, on the usage line's 80th column. */
const wchar_t CLEF_PROGRAM[] =
    L"C:\\a folder whose name runs long\\so that the clef falls on column 80 𝄞"
    L"\\banner.exe";

const std::vector<window_case> cases = {
	{ "UsageBox", PROGRAM, L"",
	    usage_box() + "   Usage: C:\\banner.exe <word 1> ... <word n>\n\n", 0 },
	{ "UsageLinePastTheWidthGoesOnInTheNextLine", LONG_PROGRAM, L"",
	    usage_box() + "   Usage: C:\\a folder whose name runs long\\so that the "
	    "usage line\\banner.exe <wo\nrd 1> ... <word n>\n\n", 0 },
	{ "CharacterOutsideTheBasicPlaneTakesOneWholeColumn", CLEF_PROGRAM, L"",
	    usage_box() + "   Usage: C:\\a folder whose name runs long\\so that the "
	    "clef falls on column 80 𝄞\n\\banner.exe <word 1> ... <word n>\n\n", 0 },
	{ "UsageLineKeepsThePathsCharacters", L"C:\\Übungen\\banner.exe", L"",
	    usage_box() + "   Usage: C:\\Übungen\\banner.exe <word 1> ... <word n>\n\n", 0 },
	{ "Hi", PROGRAM, L"Hi", block({ H, i }), 0 },
	{ "TwoWords", PROGRAM, L"AB  C", block({ A, B }) + block({ C }), 0 },
	{ "TabStaysInTheWord", PROGRAM, L"H\ti", block({ H, i }), 0 },
	{ "QuotedPhraseIsOneWord", PROGRAM, L"\"H i\" C",
	    block({ H, blank, i }) + block({ C }), 0 },
	{ "QuotesInsideAWord", PROGRAM, L"A\"B C\"", block({ A, B, blank, C }), 0 },
	{ "CarriageReturnEndsTheLine", PROGRAM, L"Hi\rAB C", block({ H, i }), 0 },
	{ "Cafe", PROGRAM, L"Café", block({ C, a, f, e_acute }), 0 },
	/* ā has a look-alike that Windows could put in its place. */
	{ "LackingCharactersBecomeQuestionMarks", PROGRAM, L"H€中ā𝄞",
	    block({ H, question, question, question, question }), 0 },
	/* The graphics of codes 1 to 31 have no glyph; the house (127) has. */
	{ "GraphicCharacters", PROGRAM, L"☺H▼⌂", block({ H, house }), 0 },
	{ "WordOverTheLimit", PROGRAM, std::wstring(256, L'H'),
	    "Expression 1 exceeds the maximum of 255 characters.\n\n", 1 },
	/* 510 bytes of UTF-8, but 255 codes; the earliest lines scroll away. */
	{ "LimitCountsCodes", PROGRAM, std::wstring(255, L'é'),
	    repeat(block(copies(e_acute, 9)), 28) + block(copies(e_acute, 3)), 0 },
	{ "OnlyWordEmpty", PROGRAM, L"\"\"", std::nullopt, 0 },
};

/* The shown top-level window of the process, if it has one. */
HWND
window_of(DWORD process_id)
{
	struct search {
		DWORD process_id;
		HWND found;
	} s{ process_id, nullptr };
	EnumWindows([](HWND w, LPARAM p) -> BOOL {
		auto s = reinterpret_cast<search *>(p);
		DWORD owner;
		GetWindowThreadProcessId(w, &owner);
		if (owner != s->process_id || !IsWindowVisible(w))
			return TRUE;
		s->found = w;
		return FALSE;
	}, reinterpret_cast<LPARAM>(&s));
	return s.found;
}

std::wstring
title_of(HWND w)
{
	wchar_t title[1024];
	int len = GetWindowTextW(w, title, 1024);
	return std::wstring(title, len);
}

HWND
text_field_of(HWND w)
{
	return FindWindowExW(w, nullptr, L"Edit", nullptr);
}

/* The text of the window's edit control, read as another program would. */
std::wstring
text_of(HWND w)
{
	HWND field = text_field_of(w);
	if (field == nullptr)
		return L"(no text field)";
	LRESULT len = SendMessageW(field, WM_GETTEXTLENGTH, 0, 0);
	std::wstring text(len + 1, L'\0');
	len = SendMessageW(field, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
	text.resize(len);
	return text;
}

/*
 * The caret of the window's text field, in the field's pixels, as the
 * window's thread reports it to any program; nothing when it shows none.
 */
std::optional<RECT>
caret_of(HWND w)
{
	GUITHREADINFO info{};
	info.cbSize = sizeof(info);
	if (!GetGUIThreadInfo(GetWindowThreadProcessId(w, nullptr), &info) ||
	    info.hwndCaret == nullptr || info.hwndCaret != text_field_of(w))
		return std::nullopt;
	return info.rcCaret;
}

/*
 * Checks that the caret stands after the window's text, which ends with a
 * line end: at the start of its last, empty line.  The caret is as high as
 * a line.
 */
std::string
check_caret(HWND w, const std::string &text)
{
	std::optional<RECT> caret = caret_of(w);
	if (!caret)
		return "\nthe text field shows no caret";
	long line = 0;
	for (size_t p = text.find("\r\n"); p != std::string::npos;
	    p = text.find("\r\n", p + 2))
		line++;
	long height = caret->bottom - caret->top;
	if (caret->left == 0 && caret->top == line * height)
		return "";
	return "\nthe caret stands at x " + std::to_string(caret->left) + ", y " +
	    std::to_string(caret->top) + ", not at the start of line " +
	    std::to_string(line + 1) + " (x 0, y " + std::to_string(line * height) + ")";
}

/* Copies banner.exe to the case's path, making its folders. */
bool
put_program(const std::wstring &banner, const std::wstring &program)
{
	for (size_t p = program.find(L'\\', 3); p != std::wstring::npos;
	    p = program.find(L'\\', p + 1))
		CreateDirectoryW(program.substr(0, p).c_str(), nullptr);
	return CopyFileW(banner.c_str(), program.c_str(), FALSE);
}

/* Runs the case; returns what went wrong, or nothing. */
std::string
run(const std::wstring &banner, const window_case &c)
{
	if (!put_program(banner, c.program))
		return "cannot copy banner.exe to " + utf8_from_wide(c.program);
	std::wstring command_line = L"\"" + c.program + L"\" " + c.words;
	STARTUPINFOW startup{};
	startup.cb = sizeof(startup);
	PROCESS_INFORMATION process;
	if (!CreateProcessW(c.program.c_str(), command_line.data(), nullptr,
	    nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
		return "cannot start " + utf8_from_wide(c.program);

	std::string failure;
	const std::wstring inactive = L"(Inactive " + c.program + L")";
	HWND window = nullptr;
	DWORD waited = 0;
	bool ended = false;
	for (; waited < PATIENCE_MS; waited += 20) {
		if (WaitForSingleObject(process.hProcess, 20) == WAIT_OBJECT_0) {
			ended = true;
			break;
		}
		window = window_of(process.dwProcessId);
		if (window != nullptr && title_of(window).rfind(L"(Inactive ", 0) == 0)
			break;
	}

	if (!c.output) {
		if (!ended)
			failure = "a window opened, or the program did not end";
	} else if (ended) {
		failure = "the program ended without a window";
	} else if (waited >= PATIENCE_MS) {
		failure = "no window titled \"(Inactive ...)\"";
	} else if (title_of(window) != inactive) {
		failure = "the window is titled \"" + utf8_from_wide(title_of(window)) +
		    "\", not \"" + utf8_from_wide(inactive) + "\"";
	} else {
		std::string expected = window_text(*c.output);
		std::string seen = utf8_from_wide(text_of(window));
		if (seen != expected)
			failure = "the window's text differs\n--- expected ---\n" +
			    expected + "\n--- seen ---\n" + seen;
		failure += check_caret(window, expected);
		PostMessageW(window, WM_CLOSE, 0, 0);
		if (WaitForSingleObject(process.hProcess, PATIENCE_MS) != WAIT_OBJECT_0)
			failure += "\nthe program did not end when its window was closed";
	}

	DWORD status = STILL_ACTIVE;
	GetExitCodeProcess(process.hProcess, &status);
	if (status == STILL_ACTIVE)
		TerminateProcess(process.hProcess, 1);
	else if (status != c.status && failure.empty())
		failure = "exit status " + std::to_string(status) + ", expected " +
		    std::to_string(c.status);
	CloseHandle(process.hThread);
	CloseHandle(process.hProcess);
	return failure;
}

}

int
wmain(int argc, wchar_t *argv[])
{
	if (argc != 2) {
		fprintf(stderr, "usage: console_window_driver path\\to\\banner.exe\n");
		return 2;
	}
	int passed = 0, failed = 0;
	for (const window_case &c : cases) {
		std::string failure = run(argv[1], c);
		if (failure.empty()) {
			printf("PASS %s\n", c.name);
			passed++;
		} else {
			printf("FAIL %s: %s\n", c.name, failure.c_str());
			failed++;
		}
		fflush(stdout);
	}
	printf("%d passed, %d failed\n", passed, failed);
	return failed == 0 ? 0 : 1;
}
