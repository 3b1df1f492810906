/*
 * The Windows start-up of banner.  The words come from the wide command line,
 * split as command_line.h tells and handed on as UTF-8; argument 0 is the
 * full path of the program file.  What the program writes shows in the
 * console window, and the process ends with the program's status once the
 * user has closed that window.
 */

#include <string>
#include <vector>
#include <windows.h>

#include "command_line.h"
#include "console_window.h"
#include "host_layer.h"
#include "wide_text.h"

namespace {

std::wstring
module_path()
{
	std::wstring path(MAX_PATH, L'\0');
	for (;;) {
		DWORD len = GetModuleFileNameW(nullptr, path.data(),
		    static_cast<DWORD>(path.size()));
		if (len < path.size()) {
			path.resize(len);
			return path;
		}
		path.resize(2 * path.size());
	}
}

}

int WINAPI
WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
	std::wstring path = module_path();
	std::vector<std::wstring> words = split_command_line(GetCommandLineW());

	/* The program's name as typed gives way to the program file's path. */
	std::vector<std::string> args{ utf8_from_wide(path) };
	for (size_t i = 1; i < words.size(); i++)
		args.push_back(utf8_from_wide(words[i]));
	std::vector<char *> argv;
	for (std::string &arg : args)
		argv.push_back(arg.data());
	argv.push_back(nullptr);

	/* The window takes all that the run writes, and then waits to be closed. */
	console_window window(path);
	return run_banner(static_cast<int>(args.size()), argv.data());
}
