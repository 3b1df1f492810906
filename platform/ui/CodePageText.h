#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "IString.h"

// The program's text is in code page 437 codes, the widgets' in Unicode: every control converts
// through these two, and the layer's messages through hostText. Each throws IAccessError when
// the system cannot convert text that is not ASCII.
QString toQString(std::string_view cp437);
// The host's text, UTF-8.
std::string hostText(std::string_view cp437);
// A character without a code page 437 code becomes '?'.
IString fromQString(const QString& text);
