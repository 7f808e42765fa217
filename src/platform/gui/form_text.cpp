/*
 * Parses and writes the text form of a form description, using the same FormObject tree as the
 * binary stream. TextParser walks a string_view with a position and a line counter, which appears
 * in every error message. It skips a UTF-8 byte order mark, parses one root object ... end block
 * recursively with a depth cap, and refuses anything but whitespace after it. The first character
 * of each value decides its kind. TextWriter emits the same syntax with two more spaces of
 * indentation for each nesting level.
 */
#include "platform/gui/form_text.h"

#include <cstdint>

#include "platform/core/exception.h"
#include "platform/gui/utf8.h"

namespace platform {
namespace {

// Objects nest no deeper than this; it bounds the parser's recursion.
constexpr int kMaxDepth = 64;

// Letters are ASCII only; the underscore counts as one, so names may begin with it.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
// Only `word` is lowered, so `keyword` must be passed in lower case for a match.
bool SameWord(std::string_view word, std::string_view keyword) {
    if (word.size() != keyword.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] + 32) : word[i];
        if (c != keyword[i]) return false;
    }
    return true;
}

class TextParser {
public:
    // A UTF-8 byte order mark at the start is skipped.
    explicit TextParser(std::string_view text) : text_(text) {
        if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
    }

    FormObject ParseRoot() {
        FormObject root = ParseObject(1);
        SkipSpace();
        if (pos_ < text_.size()) Fail("text after the root object's 'end'");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& fault) const {
        throw EReadError("line " + std::to_string(line_) + ": " + fault);
    }

    // At the end of the text this returns '\0', which matches no test, so the scanning loops stop
    // there.
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    void SkipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\n')) {
            // Lines are counted only here, which is why strings and names may not span lines.
            if (text_[pos_] == '\n') ++line_;
            ++pos_;
        }
    }
    void Expect(char c, const char* after) {
        SkipSpace();
        if (Peek() != c) Fail(std::string("expected '") + c + "' " + after);
        ++pos_;
        SkipSpace();
    }

    // A name, possibly dotted (Picture.Data).
    std::string Name(const char* what) {
        // Each dotted segment must start with a letter, so "Picture.Data" is accepted while
        // "Picture." and "Picture..Data" fail.
        SkipSpace();
        const std::size_t start = pos_;
        while (true) {
            if (!IsLetter(Peek())) Fail(std::string("expected ") + what);
            while (IsLetter(Peek()) || IsDigit(Peek())) ++pos_;
            if (Peek() != '.') break;
            ++pos_;
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    FormObject ParseObject(int depth) {
        if (depth > kMaxDepth) Fail("objects nested deeper than " + std::to_string(kMaxDepth));
        // The keyword is read as a name and compared without regard to case, so "OBJECT" is
        // accepted too.
        const std::string keyword = Name("'object'");
        if (SameWord(keyword, "inherited") || SameWord(keyword, "inline")) {
            Fail("inherited and inline objects are not supported");
        }
        if (!SameWord(keyword, "object")) Fail("expected 'object', found '" + keyword + "'");
        FormObject object;
        object.className = Name("an object name");
        SkipSpace();
        // "object Form1: TForm1" gives the name Form1 and the class TForm1. Without a colon the
        // single name is the class and the object is left unnamed.
        if (Peek() == ':') {
            ++pos_;
            object.name = std::move(object.className);
            object.className = Name("a class name");
        }
        while (true) {
            SkipSpace();
            // Text that ends inside an object would otherwise fail with a less clear "expected"
            // message from Name.
            if (pos_ == text_.size()) Fail("missing 'end' of object " + object.name);
            const std::size_t start = pos_;
            const int startLine = line_;
            std::string name = Name("a property, an object or 'end'");
            if (SameWord(name, "end")) return object;
            // Rewinds to the keyword so that the nested ParseObject reads it again and gives
            // inherited and inline their specific error. Restoring line_ keeps its error line
            // numbers correct.
            if (SameWord(name, "object") || SameWord(name, "inherited") ||
                SameWord(name, "inline")) {
                pos_ = start;
                line_ = startLine;
                object.children.push_back(ParseObject(depth + 1));
                continue;
            }
            // Expect also skips the whitespace after '=', so ParseValue sees the first character
            // of the value.
            Expect('=', ("after " + name).c_str());
            object.properties.push_back({std::move(name), ParseValue()});
        }
    }

    FormValue ParseValue() {
        const char c = Peek();
        if (c == '\'' || c == '#') return ParseString();
        if (IsDigit(c) || c == '-' || c == '+' || c == '$') return ParseInteger();
        if (c == '[') return ParseSet();
        if (c == '{') return ParseBinary();
        if (IsLetter(c)) {
            std::string word = Name("a value");
            // true and false are matched without regard to case. Every other word becomes an
            // identifier, such as an enumeration member or a method name.
            if (SameWord(word, "true")) return true;
            if (SameWord(word, "false")) return false;
            return FormIdent{std::move(word)};
        }
        if (c == '(') Fail("lists are not supported");
        if (c == '<') Fail("collections are not supported");
        Fail("expected a value");
    }

    // Decimal or $hex digits; fails when there are none or their value exceeds `limit`.
    std::uint64_t Digits(std::uint64_t limit, const char* what) {
        const bool hex = Peek() == '$';
        if (hex) ++pos_;
        const std::uint64_t base = hex ? 16 : 10;
        const std::size_t start = pos_;
        std::uint64_t value = 0;
        while (true) {
            const int d = hex ? HexDigit(Peek()) : IsDigit(Peek()) ? Peek() - '0' : -1;
            if (d < 0) break;
            const auto digit = static_cast<std::uint64_t>(d);
            // This tests value * base + digit > limit without overflowing. With limit 300 and
            // value 30, adding digit 1 gives (300 - 1) / 10 = 29 < 30, so it fails, since 301
            // exceeds 300.
            if (value > (limit - digit) / base) Fail(std::string(what) + " out of range");
            value = value * base + digit;
            ++pos_;
        }
        // A lone "$", "-" or "+" with no digits after it ends up here.
        if (pos_ == start) Fail(std::string("expected the digits of ") + what);
        return value;
    }

    FormValue ParseInteger() {
        const bool negative = Peek() == '-';
        if (Peek() == '-' || Peek() == '+') ++pos_;
        constexpr std::uint64_t kMax = static_cast<std::uint64_t>(INT64_MAX);
        // A negative value may reach INT64_MAX + 1, so -9223372036854775808 is accepted while
        // +9223372036854775808 fails.
        const std::uint64_t magnitude = Digits(negative ? kMax + 1 : kMax, "an integer");
        // Refuses decimal points, exponents and trailing letters such as in 12px, since only whole
        // integers are supported.
        if (Peek() == '.' || Peek() == 'e' || Peek() == 'E') {
            Fail("floating-point values are not supported");
        }
        if (IsLetter(Peek())) Fail("unexpected character after an integer");
        // Negating in unsigned arithmetic keeps INT64_MIN exact.
        return static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
    }

    // Parts 'quoted' (with '' for a quote) and #code, adjacent or joined by '+'.
    std::string ParseString() {
        std::string out;
        while (true) {
            if (Peek() == '\'') {
                ++pos_;
                while (true) {
                    // A quoted part must close on the line where it opens.
                    if (pos_ == text_.size() || Peek() == '\n' || Peek() == '\r') {
                        Fail("unterminated string");
                    }
                    const char c = text_[pos_++];
                    if (c != '\'') {
                        out += c;
                    } else if (Peek() == '\'') {
                        out += c;
                        ++pos_;
                    } else {
                        break;
                    }
                }
            } else if (Peek() == '#') {
                ++pos_;
                // A #code may be decimal or $hex up to 0x10FFFF; it is encoded as UTF-8, so
                // 'a'#13#10'b' gives "a\r\nb".
                const auto code = static_cast<char32_t>(Digits(0x10FFFF, "a character code"));
                if (code >= 0xD800 && code <= 0xDFFF) Fail("surrogate character code");
                AppendUtf8(out, code);
            } else {
                Fail("expected a string after '+'");
            }
            // Parts that touch need no '+' between them.
            if (Peek() == '\'' || Peek() == '#') continue;
            const std::size_t end = pos_;
            const int endLine = line_;
            SkipSpace();
            if (Peek() != '+') {
                // With no '+' after the whitespace, the string ends where its last part ended. The
                // whitespace and its line count are left for the caller.
                pos_ = end;
                line_ = endLine;
                return out;
            }
            ++pos_;
            SkipSpace();
        }
    }

    FormSet ParseSet() {
        ++pos_;
        FormSet set;
        SkipSpace();
        // "[]" gives an empty set. A trailing comma fails, because Name then requires a letter.
        if (Peek() == ']') {
            ++pos_;
            return set;
        }
        while (true) {
            set.members.push_back(Name("a set member"));
            SkipSpace();
            if (Peek() == ']') {
                ++pos_;
                return set;
            }
            Expect(',', "or ']' in a set");
        }
    }

    FormBinary ParseBinary() {
        ++pos_;
        FormBinary out;
        int high = -1;
        while (true) {
            // Whitespace may appear anywhere, even between the two digits of one byte, so {0A FF}
            // and {0 AFF} both give 0x0A 0xFF.
            SkipSpace();
            if (pos_ == text_.size()) Fail("unterminated binary data");
            const char c = text_[pos_++];
            if (c == '}') break;
            const int d = HexDigit(c);
            if (d < 0) Fail(std::string("'") + c + "' in binary data");
            if (high < 0) {
                high = d;
            } else {
                out.push_back(static_cast<std::uint8_t>(high << 4 | d));
                high = -1;
            }
        }
        // A leftover high digit means the last byte is incomplete.
        if (high >= 0) Fail("odd number of hex digits in binary data");
        return out;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

class TextWriter {
public:
    std::string Write(const FormObject& root) {
        WriteObject(root, "");
        return std::move(out_);
    }

private:
    void WriteObject(const FormObject& object, const std::string& indent) {
        out_ += indent + "object ";
        // An unnamed object is written as its class alone, which the parser reads back as a class
        // with an empty name.
        out_ += object.name.empty() ? object.className : object.name + ": " + object.className;
        out_ += '\n';
        const std::string inner = indent + "  ";
        // Properties are indented two spaces deeper than their object's "object" and "end" lines.
        for (const FormProperty& property : object.properties) {
            out_ += inner + property.name + " = ";
            std::visit([&](const auto& value) { WriteValue(value, inner); }, property.value);
            out_ += '\n';
        }
        for (const FormObject& child : object.children) WriteObject(child, inner);
        out_ += indent + "end\n";
    }

    void WriteValue(std::int64_t value, const std::string&) { out_ += std::to_string(value); }
    void WriteValue(bool value, const std::string&) { out_ += value ? "True" : "False"; }
    void WriteValue(const FormIdent& value, const std::string&) { out_ += value.name; }
    void WriteValue(const FormSet& value, const std::string&) {
        out_ += '[';
        for (std::size_t i = 0; i < value.members.size(); ++i) {
            out_ += (i ? ", " : "") + value.members[i];
        }
        out_ += ']';
    }
    // Control characters as #codes; the other bytes (UTF-8 included) inside quotes.
    void WriteValue(const std::string& value, const std::string&) {
        bool quoted = false;
        for (const char c : value) {
            const auto byte = static_cast<unsigned char>(c);
            const bool control = byte < 0x20 || byte == 0x7F;
            if (control == quoted) {
                out_ += '\'';
                quoted = !quoted;
            }
            if (control) {
                out_ += '#' + std::to_string(byte);
            } else {
                out_ += c == '\'' ? "''" : std::string(1, c);
            }
        }
        if (quoted) out_ += '\'';
        // Without this an empty string would produce nothing after "= ", which the parser cannot
        // read as a value.
        if (value.empty()) out_ += "''";
    }
    void WriteValue(const FormBinary& value, const std::string& indent) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        out_ += '{';
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Starts a new indented line every 32 bytes, so 40 bytes give lines of 32 and 8, with
            // the closing brace on its own line. The parser skips this whitespace.
            if (i % 32 == 0) out_ += '\n' + indent + "  ";
            out_ += kHex[value[i] >> 4];
            out_ += kHex[value[i] & 15];
        }
        if (!value.empty()) out_ += '\n' + indent;
        out_ += '}';
    }

    std::string out_;
};

}  // namespace

// Parses a whole text description; any fault raises EReadError with the line number.
FormObject ParseFormText(std::string_view text) { return TextParser(text).ParseRoot(); }

std::string WriteFormText(const FormObject& root) { return TextWriter().Write(root); }

}  // namespace platform
