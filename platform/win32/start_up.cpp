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
#include "wide_text.h"

/* The program's own main, renamed by the build. */
int banner_main(int argc, char *argv[]);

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

	/*
	 * The window goes at exit, after the exit handlers that the program
	 * registers as it runs: their final flush and its check still reach
	 * the window, and only then does the window wait to be closed.
	 */
	static console_window window(path);
	return banner_main(static_cast<int>(args.size()), argv.data());
}
