/*
 * Converts between UTF-8 or the ANSI code page and UTF-16 in two calls: the first measures the
 * output length, the second fills a string of exactly that size.
 */
#include "platform/core/wide.h"

#include <windows.h>

namespace platform {
namespace {

std::wstring ToUtf16(UINT codePage, DWORD flags, std::string_view text) {
    if (text.empty()) return {};
    const int length = ::MultiByteToWideChar(codePage, flags, text.data(),
                                             static_cast<int>(text.size()), nullptr, 0);
    // A zero length means the conversion failed, and the result is then an empty string, the same
    // as for empty input.
    std::wstring out(length > 0 ? length : 0, L'\0');
    if (length > 0) {
        ::MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()),
                              out.data(), length);
    }
    return out;
}

}  // namespace

std::wstring Utf8ToUtf16(std::string_view text) { return ToUtf16(CP_UTF8, 0, text); }

std::wstring AnsiToUtf16(std::string_view text) { return ToUtf16(CP_ACP, MB_PRECOMPOSED, text); }

// The same two-call pattern in the other direction; no default character is passed, as CP_UTF8
// requires.
std::string Utf16ToUtf8(std::wstring_view text) {
    if (text.empty()) return {};
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                             nullptr, 0, nullptr, nullptr);
    std::string out(length > 0 ? length : 0, '\0');
    if (length > 0) {
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                              length, nullptr, nullptr);
    }
    return out;
}

}  // namespace platform
