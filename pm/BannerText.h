#pragma once

#include <string>
#include <string_view>

// The window program's banner of a phrase of code page 437 codes: an empty line, the seven
// rows of every character's glyph side by side, and another empty line, each line ended by
// a line feed. The whole phrase makes one block; characters without a glyph take no width.
std::string buildBannerText(std::string_view phrase);
