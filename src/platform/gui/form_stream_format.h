// The form stream's signature and value-type codes, shared by its reader and writer.
#pragma once

#include <array>
#include <cstdint>

namespace platform::form_stream {

constexpr std::array<std::uint8_t, 4> kSignature = {'T', 'P', 'F', '0'};
// The value-type byte that precedes each property value.
enum ValueType : std::uint8_t {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,
    vaInt64 = 19,
    vaUTF8String = 20,
};

}  // namespace platform::form_stream
