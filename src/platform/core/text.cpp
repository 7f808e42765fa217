/*
 * Byte-string helpers built without printf formatting: buffer text cut at a zero byte, the folder
 * part of a path, CR LF line breaks, and decimal and hexadecimal digits.
 */
#include "platform/core/text.h"

#include <cstring>
#include <iterator>

namespace platform {

std::string BufferText(const char* buffer, std::size_t size) {
    const void* zero = std::memchr(buffer, 0, size);
    return std::string(buffer, zero ? static_cast<const char*>(zero) - buffer : size);
}

std::string FolderPart(std::string_view path) {
    const std::size_t last = path.find_last_of("\\/:");
    // Keeping the separator means "C:\dir\file" gives "C:\dir\" and "C:file" gives "C:".
    return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

std::string NormalizeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        // A CR LF or LF CR pair is one break.
        const char pair = c == '\r' ? '\n' : '\r';
        if (i + 1 < text.size() && text[i + 1] == pair) ++i;
        out += "\r\n";
    }
    return out;
}

std::string DecimalText(std::uint64_t value) {
    // Twenty digits hold the largest 64-bit value; the do loop makes zero give "0".
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return std::string(std::make_reverse_iterator(digits + count),
                       std::make_reverse_iterator(digits));
}

std::string HexText(std::uint32_t value, int digits) {
    std::string text;
    // Leading zeros are dropped except in the last `digits` places: HexText(0x1F, 4) gives "001F".
    for (int shift = 28; shift >= 0; shift -= 4) {
        const unsigned digit = (value >> shift) & 0xF;
        if (!text.empty() || digit != 0 || shift < 4 * digits) text += "0123456789ABCDEF"[digit];
    }
    return text;
}

}  // namespace platform
