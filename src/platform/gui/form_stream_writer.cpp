// Writing the form stream and a picture's stored data (used by the form compiler and tests).
#include <algorithm>
#include <cstddef>
#include <limits>

#include "platform/core/exception.h"
#include "platform/gui/form_stream.h"
#include "platform/gui/form_stream_format.h"

namespace platform {
namespace {

using namespace form_stream;

// Writes the low `size` bytes, lowest first, and drops the rest. A negative value cast to uint64
// keeps its two's complement, so -2 written in one byte is 0xFE.
void AppendLittleEndian(std::vector<std::uint8_t>& out, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> 8 * i));
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

class FormWriter {
public:
    std::vector<std::uint8_t> WriteStream(const FormObject& root) {
        // Resets out_ to the signature, so the writer's buffer starts fresh even after an earlier
        // call moved it away.
        out_.assign(kSignature.begin(), kSignature.end());
        WriteObject(root);
        return std::move(out_);
    }

private:
    [[noreturn]] static void Fail(const std::string& fault) {
        throw EWriteError("Cannot write form stream: " + fault);
    }

    // Mirrors ReadObject: class name, name, properties, a zero byte, the children, then another
    // zero byte.
    void WriteObject(const FormObject& object) {
        if (object.className.empty()) Fail("an object has no class name");
        // Lengths of 0xF0 and more read back as a flags prefix.
        if (object.className.size() >= 0xF0) Fail("class name too long: " + object.className);
        ShortString(object.className, "class name");
        ShortString(object.name, "object name");
        for (const FormProperty& property : object.properties) {
            // An empty name would be written as a zero length byte, which the reader takes as the
            // end of the properties.
            if (property.name.empty()) Fail("a property of " + object.name + " has no name");
            ShortString(property.name, "property name");
            std::visit([this](const auto& value) { WriteValue(value); }, property.value);
        }
        // Ends the property list. The zero after the children ends this object for the parent's
        // children loop.
        out_.push_back(0);
        for (const FormObject& child : object.children) WriteObject(child);
        out_.push_back(0);
    }

    // Picks the narrowest type that holds the value. For example, 300 (0x012C) is written as
    // vaInt16 followed by 2C 01.
    void WriteValue(std::int64_t value) {
        if (value >= INT8_MIN && value <= INT8_MAX) {
            Typed(vaInt8, static_cast<std::uint64_t>(value), 1);
        } else if (value >= INT16_MIN && value <= INT16_MAX) {
            Typed(vaInt16, static_cast<std::uint64_t>(value), 2);
        } else if (value >= INT32_MIN && value <= INT32_MAX) {
            Typed(vaInt32, static_cast<std::uint64_t>(value), 4);
        } else {
            Typed(vaInt64, static_cast<std::uint64_t>(value), 8);
        }
    }
    // A boolean is only its type byte; it has no payload.
    void WriteValue(bool value) { out_.push_back(value ? vaTrue : vaFalse); }
    void WriteValue(const std::string& value) {
        // Any string with a byte of 0x80 or more is written as vaUTF8String, whatever its length.
        // ASCII strings use the 1-byte-length vaString up to 255 bytes and vaLString beyond that.
        // The reader returns the same bytes for all three.
        if (!IsAscii(value)) {
            Typed(vaUTF8String, Length32(value.size()), 4);
        } else if (value.size() <= 0xFF) {
            Typed(vaString, value.size(), 1);
        } else {
            Typed(vaLString, Length32(value.size()), 4);
        }
        out_.insert(out_.end(), value.begin(), value.end());
    }
    void WriteValue(const FormIdent& value) {
        out_.push_back(vaIdent);
        // Identifiers must fit a short string; a longer one raises EWriteError.
        ShortString(value.name, "identifier");
    }
    void WriteValue(const FormBinary& value) {
        Typed(vaBinary, Length32(value.size()), 4);
        out_.insert(out_.end(), value.begin(), value.end());
    }
    void WriteValue(const FormSet& value) {
        out_.push_back(vaSet);
        for (const std::string& member : value.members) {
            // An empty member would be read back as the end of the set, cutting off every member
            // after it.
            if (member.empty()) Fail("empty set member");
            ShortString(member, "set member");
        }
        out_.push_back(0);
    }

    void Typed(std::uint8_t type, std::uint64_t value, std::size_t size) {
        out_.push_back(type);
        AppendLittleEndian(out_, value, size);
    }
    // A length field is 4 bytes, so any larger size must be refused here rather than truncated by
    // AppendLittleEndian.
    static std::uint64_t Length32(std::size_t size) {
        if (size > std::numeric_limits<std::uint32_t>::max()) Fail("value longer than 4 GiB");
        return size;
    }
    void ShortString(std::string_view text, const char* what) {
        // Guards the single length byte, which would otherwise wrap and misdescribe the text that
        // follows.
        if (text.size() > 0xFF) Fail(std::string(what) + " longer than 255 bytes");
        out_.push_back(static_cast<std::uint8_t>(text.size()));
        out_.insert(out_.end(), text.begin(), text.end());
    }

    std::vector<std::uint8_t> out_;
};

}  // namespace

std::vector<std::uint8_t> WriteFormStream(const FormObject& root) {
    return FormWriter().WriteStream(root);
}

FormBinary WritePictureData(const PictureData& picture) {
    // Uses the same layout that ReadPictureData expects; an empty class name is refused because
    // that reader refuses it.
    if (picture.className.empty() || picture.className.size() > 0xFF) {
        throw EWriteError("Cannot write picture data: the class name must be 1 to 255 bytes");
    }
    if (picture.image.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw EWriteError("Cannot write picture data: image larger than 4 GiB");
    }
    FormBinary out;
    // The reserve is the exact size of the result: length byte, name, 4-byte size, image.
    out.reserve(1 + picture.className.size() + 4 + picture.image.size());
    out.push_back(static_cast<std::uint8_t>(picture.className.size()));
    out.insert(out.end(), picture.className.begin(), picture.className.end());
    AppendLittleEndian(out, picture.image.size(), 4);
    out.insert(out.end(), picture.image.begin(), picture.image.end());
    return out;
}

}  // namespace platform
