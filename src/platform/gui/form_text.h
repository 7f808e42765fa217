// The text form of a stored window description ("object Name: TClass" ... "end"): parser and
// writer, used by the build-time form compiler and its checks.
#pragma once

#include <string>
#include <string_view>

#include "platform/gui/form_stream.h"

namespace platform {

// Parses one root object with its properties and children. Values: integers (decimal or $hex),
// 'quoted' strings joined with #nnn character codes and '+', identifiers, True and False,
// [sets] and { hex } binary data. Throws EReadError "line N: <fault>" on malformed text.
FormObject ParseFormText(std::string_view text);

// Writes `root` in the same text form, two spaces of indent a level, binary data as lines of
// 64 hex digits. Strings and sets read back unchanged by ParseFormText.
std::string WriteFormText(const FormObject& root);

}  // namespace platform
