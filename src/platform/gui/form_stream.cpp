/*
 * Turns the binary form stream into a FormObject tree, and a picture's stored bytes into
 * PictureData. Reader keeps a byte span and a cursor, and every read goes through Bytes, which
 * checks the remaining length first. A truncated or malformed input therefore raises EReadError
 * naming the item and its byte offset instead of reading past the end. FormReader checks the
 * signature, then reads one object recursively: class name, name, properties until an empty name,
 * then children until a zero byte. It caps the depth and refuses any bytes left over after the
 * root. FormObject::Find searches an object's properties from the last one back.
 */
#include "platform/gui/form_stream.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

#include "platform/core/exception.h"
#include "platform/core/text.h"
#include "platform/gui/form_stream_format.h"
#include "platform/gui/utf8.h"

namespace platform {
namespace {

using namespace form_stream;

// Objects nest no deeper than this; it bounds the reader's recursion on hostile input.
constexpr int kMaxDepth = 64;

// Names of the types this format defines but a form of ours never holds.
const char* UnsupportedTypeName(std::uint8_t type) {
    // Returns null for codes outside this list, so the caller can tell a known but refused type
    // from an unknown number.
    switch (type) {
        case vaNull:
            return "vaNull";
        case vaList:
            return "vaList";
        case vaExtended:
            return "vaExtended";
        case vaNil:
            return "vaNil";
        case vaCollection:
            return "vaCollection";
        case vaSingle:
            return "vaSingle";
        case vaCurrency:
            return "vaCurrency";
        case vaDate:
            return "vaDate";
        default:
            return nullptr;
    }
}

// Bounds-checked little-endian reading; every fault throws EReadError naming what and where.
class Reader {
public:
    // `what` is only used to build error messages; the pointer is stored, so it must outlive the
    // reader, as the string literals passed here do.
    Reader(std::span<const std::uint8_t> data, const char* what) : data_(data), what_(what) {}

    [[noreturn]] void Fail(const std::string& fault, std::size_t at) const {
        // A fault reads, for example, "Invalid form stream: empty class name at byte 4".
        throw EReadError(std::string("Invalid ") + what_ + ": " + fault + " at byte " +
                         DecimalText(at));
    }
    [[noreturn]] void Fail(const std::string& fault) const { Fail(fault, pos_); }

    std::size_t Pos() const { return pos_; }
    // This cannot underflow, because pos_ only advances by counts that Bytes has already checked
    // against Left().
    std::size_t Left() const { return data_.size() - pos_; }

    std::span<const std::uint8_t> Bytes(std::uint64_t count, const char* reading) {
        // The 64-bit count is compared before it is narrowed to size_t, so the cast below never
        // drops bits, even for a 4-byte length near 4 GiB.
        if (count > Left()) {
            Fail(std::string("unexpected end of data in ") + reading + " (" + DecimalText(count) +
                 " needed, " + DecimalText(Left()) + " left)");
        }
        const auto bytes = data_.subspan(pos_, static_cast<std::size_t>(count));
        pos_ += bytes.size();
        return bytes;
    }
    std::uint64_t Unsigned(std::size_t size, const char* reading) {
        const auto bytes = Bytes(size, reading);
        std::uint64_t value = 0;
        // Little-endian: the last byte is shifted in first, so the bytes 0x34 0x12 give 0x1234.
        for (std::size_t i = size; i-- > 0;) value = value << 8 | bytes[i];
        return value;
    }
    std::uint8_t Byte(const char* reading) { return Bytes(1, reading)[0]; }
    // Does not advance, which lets the children loop see the zero end marker without consuming it.
    std::uint8_t Peek(const char* reading) {
        if (Left() == 0) Fail(std::string("unexpected end of data before ") + reading);
        return data_[pos_];
    }
    std::string Text(std::uint64_t count, const char* reading) {
        const auto bytes = Bytes(count, reading);
        return std::string(bytes.begin(), bytes.end());
    }
    // One length byte limits a short string to 0 to 255 bytes. A zero length gives the empty name
    // that ends property lists and sets.
    std::string ShortString(const char* reading) { return Text(Byte(reading), reading); }
    std::string LongString(const char* reading) { return Text(Unsigned(4, reading), reading); }

private:
    std::span<const std::uint8_t> data_;
    const char* what_;
    std::size_t pos_ = 0;
};

class FormReader {
public:
    explicit FormReader(std::span<const std::uint8_t> data) : in_(data, "form stream") {}

    FormObject ReadStream() {
        // The signature is read through Bytes, so an input shorter than four bytes fails as
        // truncated rather than being compared.
        const auto signature = in_.Bytes(kSignature.size(), "the signature");
        if (!std::equal(signature.begin(), signature.end(), kSignature.begin())) {
            in_.Fail("the signature \"TPF0\" is missing", 0);
        }
        // The root counts as depth 1, so at most kMaxDepth levels are accepted in all.
        FormObject root = ReadObject(1);
        // A stream must hold exactly one root object; anything after its final zero byte is an
        // error.
        if (in_.Left() != 0) {
            in_.Fail(DecimalText(in_.Left()) + " bytes of trailing data after the root object");
        }
        return root;
    }

private:
    FormObject ReadObject(int depth) {
        if (depth > kMaxDepth) {
            in_.Fail("objects nested deeper than " + DecimalText(kMaxDepth) + " levels");
        }
        FormObject object;
        const std::size_t start = in_.Pos();
        // The first byte is the class name's length byte, checked before the text is read.
        const std::uint8_t first = in_.Byte("an object's class name");
        // A length byte of 0xF0 or more would be a flags prefix (inherited and inline
        // objects), which our forms never use.
        if ((first & 0xF0) == 0xF0) in_.Fail("unsupported object flags prefix", start);
        // A zero here would also be mistaken for an end marker by a parent's children loop, so an
        // empty class name is refused.
        if (first == 0) in_.Fail("empty class name", start);
        object.className = in_.Text(first, "an object's class name");
        object.name = in_.ShortString("an object's name");
        while (true) {
            std::string name = in_.ShortString("a property name");
            // A zero-length property name ends the property list; the children follow it.
            if (name.empty()) break;
            FormValue value = ReadValue();
            object.properties.push_back({std::move(name), std::move(value)});
        }
        while (in_.Peek("an object's children") != 0) {
            object.children.push_back(ReadObject(depth + 1));
        }
        in_.Byte("the end of an object's children");
        return object;
    }

    FormValue ReadValue() {
        const std::size_t at = in_.Pos();
        const std::uint8_t type = in_.Byte("a property's value type");
        switch (type) {
            case vaInt8:
                // Each integer is read unsigned and then narrowed to its signed width, so the sign
                // is extended: one byte 0xFF gives -1.
                return static_cast<std::int64_t>(
                    static_cast<std::int8_t>(in_.Unsigned(1, "an 8-bit integer")));
            case vaInt16:
                return static_cast<std::int64_t>(
                    static_cast<std::int16_t>(in_.Unsigned(2, "a 16-bit integer")));
            case vaInt32:
                return static_cast<std::int64_t>(
                    static_cast<std::int32_t>(in_.Unsigned(4, "a 32-bit integer")));
            case vaInt64:
                // Reinterprets the 64 bits as two's complement, so 0xFFFFFFFFFFFFFFFF gives -1.
                return static_cast<std::int64_t>(in_.Unsigned(8, "a 64-bit integer"));
            case vaFalse:
                return false;
            case vaTrue:
                return true;
            case vaString:
                return in_.ShortString("a string");
            case vaLString:
                return in_.LongString("a long string");
            // Both long forms keep their bytes exactly as read; nothing here checks that a
            // vaUTF8String's bytes are valid UTF-8.
            case vaUTF8String:
                return in_.LongString("a UTF-8 string");
            case vaWString:
                return ReadWideString();
            case vaIdent:
                return FormIdent{in_.ShortString("an identifier")};
            case vaBinary: {
                // A 4-byte length followed by that many raw bytes; Bytes refuses a length longer
                // than the data left.
                const auto bytes = in_.Bytes(in_.Unsigned(4, "binary data"), "binary data");
                return FormBinary(bytes.begin(), bytes.end());
            }
            // Members are short strings until an empty one, so an empty set is just the single
            // zero byte.
            case vaSet: {
                FormSet set;
                while (true) {
                    std::string member = in_.ShortString("a set member");
                    if (member.empty()) break;
                    set.members.push_back(std::move(member));
                }
                return set;
            }
            default:
                // Both faults are reported at the offset of the type byte, not of the payload.
                if (const char* name = UnsupportedTypeName(type)) {
                    in_.Fail(std::string("unsupported value type ") + name, at);
                }
                in_.Fail("unknown value type " + DecimalText(type), at);
        }
    }

    // UTF-16 text, converted to UTF-8; unpaired surrogates are refused.
    std::string ReadWideString() {
        // The count is in 16-bit units. Because it came from 4 bytes, units * 2 cannot overflow 64
        // bits before Bytes checks it.
        const std::uint64_t units = in_.Unsigned(4, "a wide string");
        const std::size_t start = in_.Pos();
        const auto bytes = in_.Bytes(units * 2, "a wide string");
        std::string out;
        for (std::size_t i = 0; i < bytes.size(); i += 2) {
            // Each unit is little-endian.
            char32_t cp = bytes[i] | bytes[i + 1] << 8;
            // A high surrogate is joined with the next unit only if a whole unit follows and it is
            // a low surrogate. For example, D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
                const char32_t low = bytes[i + 2] | bytes[i + 3] << 8;
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    i += 2;
                }
            }
            // Any surrogate still left is unpaired: a lone low one, or a high one not followed by
            // a low one. The offset start + i points at it.
            if (cp >= 0xD800 && cp <= 0xDFFF)
                in_.Fail("unpaired surrogate in a wide string", start + i);
            AppendUtf8(out, cp);
        }
        return out;
    }

    Reader in_;
};

// Case is folded for ASCII letters only; other bytes must match exactly.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

// Property names compare without regard to ASCII case, as the format's names do; when a name
// is set twice the later value is the one that holds.
const FormValue* FormObject::Find(std::string_view propertyName) const {
    // Searching from the back makes the last setting of a duplicated name win.
    for (auto it = properties.rbegin(); it != properties.rend(); ++it) {
        if (SameNameIgnoringCase(it->name, propertyName)) return &it->value;
    }
    return nullptr;
}

FormObject ReadFormStream(std::span<const std::uint8_t> data) {
    return FormReader(data).ReadStream();
}

// Layout: a length-prefixed class name, a 4-byte image size, then the image bytes. Nothing may
// follow the image.
PictureData ReadPictureData(std::span<const std::uint8_t> data) {
    Reader in(data, "picture data");
    PictureData picture;
    picture.className = in.ShortString("the picture class name");
    // A zero length byte is refused and reported at byte 0, where that length byte sits.
    if (picture.className.empty()) in.Fail("empty picture class name", 0);
    const auto image = in.Bytes(in.Unsigned(4, "the image size"), "the image");
    picture.image.assign(image.begin(), image.end());
    if (in.Left() != 0) in.Fail(DecimalText(in.Left()) + " bytes of trailing data after the image");
    return picture;
}

}  // namespace platform
