// Text helpers on byte strings: buffer text, folder part of a path, line-break forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The text of a character buffer: its bytes up to the first zero byte, or all of them.
std::string BufferText(const char* buffer, std::size_t size);

// The text of a path or address up to and including its last '\', '/' or ':'; empty when
// there is none.
std::string FolderPart(std::string_view path);

// Rewrites every line break (CR, LF, CR LF or LF CR) as CR LF, the form Windows controls show.
std::string NormalizeLineBreaks(std::string_view text);

// The decimal digits of a number. (The standard library's formatting would link a whole printf
// into the exe.)
std::string DecimalText(std::uint64_t value);
// A number as upper-case hexadecimal digits, at least `digits` of them ("80040154").
std::string HexText(std::uint32_t value, int digits);

}  // namespace platform
