/*
 * Converts a stored property's variant value into the type a reader expects. Each accessor goes
 * through one template that checks which alternative the property holds and throws EReadError
 * naming the property when it is the wrong one. IntValue then narrows a 64-bit integer to int, and
 * BorderStyleValue maps an identifier to the enumeration by its position in a name table.
 */
#include "platform/gui/form_values.h"

#include <climits>
#include <iterator>

#include "platform/core/exception.h"

namespace platform {
namespace {

// Returns a reference into property.value, so the result lives only as long as the property; kind
// completes the message, as in "needs an integer value".
template <class T>
const T& Get(const FormProperty& property, const char* kind) {
    const T* value = std::get_if<T>(&property.value);
    if (!value) throw EReadError("Property \"" + property.name + "\" needs " + kind + " value");
    return *value;
}

}  // namespace

int IntValue(const FormProperty& property) {
    const std::int64_t value = Get<std::int64_t>(property, "an integer");
    // Values outside int's range are refused rather than truncated, so 3000000000 raises
    // EReadError instead of becoming a negative int.
    if (value < INT_MIN || value > INT_MAX) {
        throw EReadError("Property \"" + property.name + "\" is out of range");
    }
    return static_cast<int>(value);
}

bool BoolValue(const FormProperty& property) { return Get<bool>(property, "a boolean"); }

const std::string& StringValue(const FormProperty& property) {
    return Get<std::string>(property, "a string");
}

const std::string& IdentValue(const FormProperty& property) {
    return Get<FormIdent>(property, "an identifier").name;
}

const FormBinary& BinaryValue(const FormProperty& property) {
    return Get<FormBinary>(property, "a binary");
}

TFormBorderStyle BorderStyleValue(const FormProperty& property) {
    static constexpr const char* kNames[] = {"bsNone",   "bsSingle",     "bsSizeable",
                                             "bsDialog", "bsToolWindow", "bsSizeToolWin"};
    const std::string& name = IdentValue(property);
    // The table's order matches the enumeration's, so index 2, "bsSizeable", becomes
    // TFormBorderStyle::bsSizeable; the match is case-sensitive.
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        if (name == kNames[i]) return static_cast<TFormBorderStyle>(i);
    }
    throw EReadError("Property \"" + property.name + "\" has an unknown value \"" + name + "\"");
}

}  // namespace platform
