// Conversions between the byte strings the program holds and the UTF-16 Windows shows.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::wstring Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::wstring_view text);
// ANSI text (the system's code page, precomposed characters) to UTF-16.
std::wstring AnsiToUtf16(std::string_view text);

}  // namespace platform
