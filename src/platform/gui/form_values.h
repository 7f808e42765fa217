// Typed access to the property values of a stored window description, raising EReadError
// (naming the property) when a value is of the wrong kind or out of range.
#pragma once

#include <string>

#include "platform/gui/form_stream.h"

namespace platform {

// An integer that fits an int (positions, sizes, tab order).
int IntValue(const FormProperty& property);
bool BoolValue(const FormProperty& property);
const std::string& StringValue(const FormProperty& property);
// An identifier: an enumeration member or a method name.
const std::string& IdentValue(const FormProperty& property);
const FormBinary& BinaryValue(const FormProperty& property);

// The frame and title bar a form has.
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
TFormBorderStyle BorderStyleValue(const FormProperty& property);

}  // namespace platform
