#include "platform/gui/form_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/exception.h"
#include "pure/form_test_support.h"

namespace platform {
namespace {

TEST(FormText, ParsesEachKindOfValue) {
    struct Case {
        const char* text;
        FormValue value;
    } cases[] = {
        {"520", std::int64_t{520}},
        {"-129", std::int64_t{-129}},
        {"+7", std::int64_t{7}},
        {"$FF", std::int64_t{255}},
        {"-9223372036854775808", std::int64_t{INT64_MIN}},
        {"9223372036854775807", std::int64_t{INT64_MAX}},
        {"''", std::string()},
        {"'Instalador Tarvelo'", std::string("Instalador Tarvelo")},
        {"'It''s'", std::string("It's")},
        {"''''", std::string("'")},
        {"'a'#13#10'b'", std::string("a\r\nb")},
        {"#9'x'", std::string("\tx")},
        {"'abc' +\n    'def'", std::string("abcdef")},
        {"'a' + #$41", std::string("aA")},
        {"#233#231", std::string("\xC3\xA9\xC3\xA7")},
        {"#128512", std::string("\xF0\x9F\x98\x80")},
        {"'\xC3\xA9 raw UTF-8'", std::string("\xC3\xA9 raw UTF-8")},
        {"True", true},
        {"false", false},
        {"bsSizeToolWin", FormIdent{"bsSizeToolWin"}},
        {"Owner.Method", FormIdent{"Owner.Method"}},
        {"[]", FormSet{}},
        {"[ akLeft ,akTop,\n akRight ]", FormSet{{"akLeft", "akTop", "akRight"}}},
        {"{}", FormBinary{}},
        {"{\n  0A1b\n  FF 00\n}", FormBinary{0x0A, 0x1B, 0xFF, 0x00}},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("object A: TA\n  P = ") + c.text + "\nend\n";
        try {
            const FormObject object = ParseFormText(text);
            ASSERT_EQ(object.properties.size(), 1u) << c.text;
            EXPECT_EQ(object.properties[0].value, c.value) << c.text;
        } catch (const EReadError& e) {
            ADD_FAILURE() << c.text << ": " << e.what();
        }
    }
}

TEST(FormText, ParsesObjectsAndTheirChildren) {
    const FormObject object = ParseFormText(
        "\xEF\xBB\xBF"
        "OBJECT Form1: TForm1\n"
        "  Left = 1\n"
        "  object TPanel\n"
        "    Font.Style = [fsBold]\n"
        "    object Inner: TButton\n"
        "    END\n"
        "  end\n"
        "  object Second: TImage\n"
        "  end\n"
        "  Top = 2\n"
        "end\n\n");
    const FormObject inner{"TButton", "Inner", {}, {}};
    const FormObject panel{"TPanel", "", {{"Font.Style", FormSet{{"fsBold"}}}}, {inner}};
    const FormObject second{"TImage", "Second", {}, {}};
    const FormObject expected{
        "TForm1", "Form1", {{"Left", std::int64_t{1}}, {"Top", std::int64_t{2}}}, {panel, second}};
    EXPECT_EQ(object, expected);
}

TEST(FormText, RefusesMalformedTextNamingTheLine) {
    std::string deep;
    for (int i = 0; i < 65; ++i) deep += "object TA\n";
    for (int i = 0; i < 65; ++i) deep += "end\n";
    struct Case {
        std::string text;
        const char* fault;
    } cases[] = {
        {"", "line 1: expected 'object'"},
        {"form A: TA\nend\n", "line 1: expected 'object', found 'form'"},
        {"inherited A: TA\nend\n", "line 1: inherited and inline objects are not supported"},
        {"object A: 5\nend\n", "line 1: expected a class name"},
        {"object A: TA\n  P = 1\n", "line 3: missing 'end' of object A"},
        {"object A: TA\n  P 1\nend\n", "line 2: expected '=' after P"},
        // A value may stand on the next line, so this "end" is the value.
        {"object A: TA\n  P =\nend\n", "line 4: missing 'end' of object A"},
        {"object A: TA\n  P = 'abc\nend\n", "line 2: unterminated string"},
        {"object A: TA\n  P = 'a' +\n  1\nend\n", "line 3: expected a string after '+'"},
        {"object A: TA\n  P = #\nend\n", "line 2: expected the digits of a character code"},
        {"object A: TA\n  P = #1114112\nend\n", "line 2: a character code out of range"},
        {"object A: TA\n  P = #55296\nend\n", "line 2: surrogate character code"},
        {"object A: TA\n  P = 9223372036854775808\nend\n", "line 2: an integer out of range"},
        {"object A: TA\n  P = -\nend\n", "line 2: expected the digits of an integer"},
        {"object A: TA\n  P = 1.5\nend\n", "line 2: floating-point values are not supported"},
        {"object A: TA\n  P = 12px\nend\n", "line 2: unexpected character after an integer"},
        {"object A: TA\n  P = (\n 'a')\nend\n", "line 2: lists are not supported"},
        {"object A: TA\n  P = <>\nend\n", "line 2: collections are not supported"},
        {"object A: TA\n  P = ;\nend\n", "line 2: expected a value"},
        {"object A: TA\n  P = [a b]\nend\n", "line 2: expected ',' or ']' in a set"},
        {"object A: TA\n  P = [a,]\nend\n", "line 2: expected a set member"},
        {"object A: TA\n  P = {\n 0A1\n}\nend\n", "line 4: odd number of hex digits"},
        {"object A: TA\n  P = {\n 0G\n}\nend\n", "line 3: 'G' in binary data"},
        {"object A: TA\n  P = {\n 00\n", "line 4: unterminated binary data"},
        {"object A: TA\nend\nobject B: TB\nend\n", "line 3: text after the root object's 'end'"},
        {deep, "line 65: objects nested deeper than 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectReadError([&] { ParseFormText(c.text); }, c.fault);
    }
}

TEST(FormText, WriterOutputParsesBackUnchanged) {
    FormBinary binary;
    for (int i = 0; i < 70; ++i) binary.push_back(static_cast<std::uint8_t>(i * 37));
    const FormObject child{"TButton", "", {{"Caption", std::string("&OK")}}, {}};
    const FormObject form{
        "TForm1",
        "Form1",
        {{"Left", std::int64_t{-5}},
         {"Big", std::int64_t{INT64_MIN}},
         {"Empty", std::string()},
         {"Quotes", std::string("'It''s'")},
         {"Breaks", std::string("\r\nline\tend\x7F")},
         {"Accents", std::string("Aguarde enquanto o instalador \xC3\xA9 executado")},
         {"On", true},
         {"Off", false},
         {"Style", FormIdent{"bsSizeToolWin"}},
         {"Anchors", FormSet{{"akLeft", "akTop"}}},
         {"None", FormSet{}},
         {"Picture.Data", binary},
         {"Nothing", FormBinary{}}},
        {child}};
    const std::string text = WriteFormText(form);
    EXPECT_EQ(ParseFormText(text), form) << text;
    EXPECT_NE(text.find("  Breaks = #13#10'line'#9'end'#127\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  object TButton\n    Caption = '&OK'\n  end\nend\n"), std::string::npos)
        << text;
}

TEST(FormText, InstallerFormTextIsInWriterLayout) {
    const std::string text = ReadSourceFile("resources/unit1.lfm");
    EXPECT_EQ(WriteFormText(ParseFormText(text)), text);
}

}  // namespace
}  // namespace platform
