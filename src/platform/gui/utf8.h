// Appending a Unicode code point to a byte string as UTF-8.
#pragma once

#include <string>

namespace platform {

// `cp` must be a Unicode scalar value (at most 0x10FFFF, not a surrogate).
inline void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
        return;
    }
    int tail = cp < 0x800 ? 1 : cp < 0x10000 ? 2 : 3;
    static constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(kLead[tail] | (cp >> 6 * tail));
    while (tail-- > 0) out += static_cast<char>(0x80 | ((cp >> 6 * tail) & 0x3F));
}

}  // namespace platform
