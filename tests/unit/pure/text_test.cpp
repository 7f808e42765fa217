/*
 * Tests the pure text helpers: reading a fixed buffer as text, cutting a path down to its folder,
 * normalising line breaks and formatting numbers.
 */
#include "platform/core/text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(BufferText, StopsAtFirstZeroOrTakesWholeBuffer) {
    const char withZero[6] = {'C', ':', '\\', 0, 'x', 'y'};
    // The zero at index 3 ends the text, so the bytes after it are ignored.
    EXPECT_EQ(BufferText(withZero, sizeof withZero), "C:\\");
    const char full[3] = {'a', 'b', 'c'};
    // With no zero in it, the whole three-byte buffer becomes the text.
    EXPECT_EQ(BufferText(full, sizeof full), "abc");
    const char empty[4] = {};
    EXPECT_EQ(BufferText(empty, sizeof empty), "");
}

// Forward slashes, backslashes and a drive colon all count as separators; the last separator is
// kept, and text without one yields an empty folder.
TEST(FolderPart, KeepsTextUpToLastSeparator) {
    struct Case {
        const char* path;
        const char* folder;
    } cases[] = {
        {"http://sistema.tarvelo.example/TARVELO3/login.asp",
         "http://sistema.tarvelo.example/TARVELO3/"},
        {"C:\\ProgramData\\Tarvelo 3\\Tarvelo.ico", "C:\\ProgramData\\Tarvelo 3\\"},
        {"C:file", "C:"},
        {"a\\b/c", "a\\b/"},
        {"noseparator", ""},
        {"", ""},
        {"trailing/", "trailing/"},
    };
    for (const Case& c : cases) EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
}

// An LF followed by CR is one break, CR CR LF is two, and an existing CRLF is left as a single
// break.
TEST(NormalizeLineBreaks, EveryFormBecomesCrLf) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\rb", "a\r\nb"},           {"a\nb", "a\r\nb"},       {"a\r\nb", "a\r\nb"},
        {"a\n\rb", "a\r\nb"},         {"a\n\nb", "a\r\n\r\nb"}, {"a\r\r\nb", "a\r\n\r\nb"},
        {"a\r\n\r\nb", "a\r\n\r\nb"}, {"\n", "\r\n"},           {"plain", "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(NormalizeLineBreaks(c.in), c.out);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(NumberText, DecimalAndHexadecimal) {
    EXPECT_EQ(DecimalText(0), "0");
    EXPECT_EQ(DecimalText(18080), "18080");
    // The largest 64-bit unsigned value must print in full.
    EXPECT_EQ(DecimalText(18446744073709551615ull), "18446744073709551615");
    EXPECT_EQ(HexText(0x80040154, 8), "80040154");
    // The width is a minimum: shorter values are padded with zeros and longer ones are never cut,
    // as 0xFFFFFFFF with width 2 shows.
    EXPECT_EQ(HexText(0x1A, 8), "0000001A");
    EXPECT_EQ(HexText(0x1A, 1), "1A");
    EXPECT_EQ(HexText(0, 1), "0");
    EXPECT_EQ(HexText(0xFFFFFFFF, 2), "FFFFFFFF");
}

}  // namespace
}  // namespace platform
