#ifndef WIDE_TEXT_H
#define WIDE_TEXT_H

#include <optional>
#include <string>
#include <string_view>
#include <windows.h>

/*
 * Conversions between bytes in a Windows code page and the system's wide
 * (UTF-16) text, through MultiByteToWideChar and WideCharToMultiByte.
 */

/*
 * Returns the wide text of bytes in the code page, or nothing when flags
 * hold MB_ERR_INVALID_CHARS and the bytes are not valid in it.
 */
std::optional<std::wstring> wide_from(std::string_view bytes, UINT code_page,
    DWORD flags = 0);

/* Returns the UTF-8 text of wide text. */
std::string utf8_from_wide(std::wstring_view text);

#endif
