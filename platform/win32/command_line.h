#ifndef COMMAND_LINE_H
#define COMMAND_LINE_H

#include <string>
#include <string_view>
#include <vector>

/*
 * Splits a Windows command line into its words.  Only blanks separate
 * words, so a tab stays inside its word; a double quote opens or closes a
 * phrase whose blanks belong to the word, and the quotes themselves are
 * dropped ("" is an empty word); a carriage return ends the line.  The
 * first word is the program's name as it was typed.
 */
std::vector<std::wstring> split_command_line(std::wstring_view line);

#endif
