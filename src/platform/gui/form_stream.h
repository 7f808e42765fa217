// The binary form stream (signature "TPF0"): a window's stored description as a tree of
// objects with typed properties; reader and writer.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// An identifier value, such as an enumeration member (bsSizeToolWin) or a method name.
struct FormIdent {
    std::string name;
    bool operator==(const FormIdent&) const = default;
};
using FormBinary = std::vector<std::uint8_t>;
// A set value, such as [akLeft, akTop].
struct FormSet {
    std::vector<std::string> members;
    bool operator==(const FormSet&) const = default;
};
// Strings are UTF-8.
using FormValue = std::variant<std::int64_t, bool, std::string, FormIdent, FormBinary, FormSet>;

struct FormProperty {
    std::string name;  // may be dotted, as in "Picture.Data"
    FormValue value;
    bool operator==(const FormProperty&) const = default;
};

struct FormObject {
    std::string className;
    std::string name;
    std::vector<FormProperty> properties;
    std::vector<FormObject> children;
    bool operator==(const FormObject&) const = default;

    // The value of the named property, or null when the object does not set it.
    const FormValue* Find(std::string_view propertyName) const;
};

// Reads a whole stream. Throws EReadError with a message naming the fault when the stream is
// truncated or malformed; never reads outside `data`.
FormObject ReadFormStream(std::span<const std::uint8_t> data);
// Writes the stream for `root`, starting with "TPF0".
std::vector<std::uint8_t> WriteFormStream(const FormObject& root);

// A picture's stored data: the picture class name (e.g. "TPortableNetworkGraphic") and the
// image file bytes.
struct PictureData {
    std::string className;
    std::vector<std::uint8_t> image;
    bool operator==(const PictureData&) const = default;
};
// Throws EReadError when `data` is not a picture's stored data.
PictureData ReadPictureData(std::span<const std::uint8_t> data);
FormBinary WritePictureData(const PictureData& picture);

}  // namespace platform
