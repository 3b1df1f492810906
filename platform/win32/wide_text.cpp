/*
 * Converts between code-page bytes and UTF-16 in two calls each time. A first call with no buffer
 * asks for the length, and a second fills a string of exactly that length.
 */
#include "wide_text.h"

std::optional<std::wstring>
wide_from(std::string_view bytes, UINT code_page, DWORD flags)
{
	/* Both calls report an empty result as a failure. */
	if (bytes.empty())
		return std::wstring();
	int len = MultiByteToWideChar(code_page, flags, bytes.data(),
	    static_cast<int>(bytes.size()), nullptr, 0);
	// With MB_ERR_INVALID_CHARS in flags, invalid bytes make the length call return 0.
	if (len == 0)
		return std::nullopt;
	std::wstring text(len, L'\0');
	MultiByteToWideChar(code_page, flags, bytes.data(),
	    static_cast<int>(bytes.size()), text.data(), len);
	return text;
}

std::string
utf8_from_wide(std::wstring_view text)
{
	if (text.empty())
		return std::string();
	int len = WideCharToMultiByte(CP_UTF8, 0, text.data(),
	    static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
	std::string bytes(len, '\0');
	WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
	    bytes.data(), len, nullptr, nullptr);
	return bytes;
}
