#pragma once

#include <string>

// The library's string: a byte string, in code page 437 wherever it carries text of the program.
using IString = std::string;
