#include "platform/gui/form_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/exception.h"
#include "platform/gui/form_text.h"
#include "pure/form_test_support.h"

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Builds raw streams byte by byte.
struct Raw {
    Bytes data;
    Raw& Text(std::string_view text) {
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }
    Raw& Short(std::string_view text) {
        data.push_back(static_cast<std::uint8_t>(text.size()));
        return Text(text);
    }
    Raw& Byte(std::initializer_list<int> bytes) {
        for (int b : bytes) data.push_back(static_cast<std::uint8_t>(b));
        return *this;
    }
    Raw& Le32(std::uint32_t value) {
        return Byte(
            {int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF), int(value >> 24)});
    }
    // "TPF0", then an object of class TA named a, then one property P.
    static Raw FormWithProperty() { return Raw().Text("TPF0").Short("TA").Short("a").Short("P"); }
};

// The installer's window as the table of its stored description gives it.
FormObject ExpectedInstallerForm(const Bytes& logo) {
    using P = FormProperty;
    FormObject button{
        "TButton",
        "InstallBtn",
        {P{"Left", std::int64_t{120}}, P{"Top", std::int64_t{104}}, P{"Width", std::int64_t{75}},
         P{"Height", std::int64_t{25}}, P{"Caption", std::string("Instalar")},
         P{"OnClick", FormIdent{"InstallBtnClick"}}, P{"TabOrder", std::int64_t{0}}},
        {}};
    FormObject image{"TImage",
                     "Image1",
                     {P{"Left", std::int64_t{48}}, P{"Top", std::int64_t{24}},
                      P{"Width", std::int64_t{226}}, P{"Height", std::int64_t{42}},
                      P{"Picture.Data", WritePictureData({"TPortableNetworkGraphic", logo})}},
                     {}};
    return FormObject{
        "TForm1",
        "Form1",
        {P{"Left", std::int64_t{520}}, P{"Top", std::int64_t{196}}, P{"Width", std::int64_t{320}},
         P{"Height", std::int64_t{152}}, P{"ClientWidth", std::int64_t{320}},
         P{"ClientHeight", std::int64_t{152}}, P{"BorderStyle", FormIdent{"bsSizeToolWin"}},
         P{"Caption", std::string("Instalador Tarvelo")}, P{"LCLVersion", std::string("1.4.0.4")}},
        {button, image}};
}

FormObject InstallerForm() { return ParseFormText(ReadSourceFile("resources/unit1.lfm")); }

std::uint32_t Be32(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

TEST(FormStream, InstallerFormMatchesItsTableAndRoundTrips) {
    const Bytes logo = ToBytes(ReadSourceFile("resources/logo.png"));
    // The logo: PNG, IHDR 217 x 32, 8 bits, RGBA, not interlaced.
    ASSERT_GE(logo.size(), 33u);
    EXPECT_EQ(Bytes(logo.begin(), logo.begin() + 16),
              ToBytes(std::string_view("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16)));
    EXPECT_EQ(Be32(logo, 16), 217u);
    EXPECT_EQ(Be32(logo, 20), 32u);
    EXPECT_EQ(Bytes(logo.begin() + 24, logo.begin() + 29), (Bytes{8, 6, 0, 0, 0}));

    const FormObject form = InstallerForm();
    EXPECT_EQ(form, ExpectedInstallerForm(logo)) << WriteFormText(form);

    const Bytes stream = WriteFormStream(form);
    ASSERT_GE(stream.size(), 4u);
    EXPECT_EQ(Bytes(stream.begin(), stream.begin() + 4), ToBytes("TPF0"));
    const FormObject read = ReadFormStream(stream);
    EXPECT_EQ(read, form);
    EXPECT_EQ(WriteFormStream(read), stream);
    const FormValue* picture = read.children.at(1).Find("Picture.Data");
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(std::holds_alternative<FormBinary>(*picture));
    EXPECT_EQ(ReadPictureData(std::get<FormBinary>(*picture)),
              (PictureData{"TPortableNetworkGraphic", logo}));
}

// The writer's encodings, byte for byte, in the format's value-type codes.
TEST(FormStream, WriterEncodesEachValueType) {
    struct Case {
        FormValue value;
        Bytes encoded;  // value-type byte and value
    };
    const std::string ascii255(255, 'x'), ascii256(256, 'y');
    const Case cases[] = {
        {std::int64_t{0}, {2, 0}},
        {std::int64_t{127}, {2, 0x7F}},
        {std::int64_t{-128}, {2, 0x80}},
        {std::int64_t{128}, {3, 0x80, 0}},
        {std::int64_t{-129}, {3, 0x7F, 0xFF}},
        {std::int64_t{32767}, {3, 0xFF, 0x7F}},
        {std::int64_t{32768}, {4, 0, 0x80, 0, 0}},
        {std::int64_t{-32769}, {4, 0xFF, 0x7F, 0xFF, 0xFF}},
        {std::int64_t{INT32_MAX}, {4, 0xFF, 0xFF, 0xFF, 0x7F}},
        {std::int64_t{INT32_MIN}, {4, 0, 0, 0, 0x80}},
        {std::int64_t{INT32_MAX} + 1, {19, 0, 0, 0, 0x80, 0, 0, 0, 0}},
        {std::int64_t{INT64_MIN}, {19, 0, 0, 0, 0, 0, 0, 0, 0x80}},
        {false, {8}},
        {true, {9}},
        {std::string(), {6, 0}},
        {std::string("ab"), {6, 2, 'a', 'b'}},
        {ascii255, Raw().Byte({6}).Short(ascii255).data},
        {ascii256, Raw().Byte({12}).Le32(256).Text(ascii256).data},
        {std::string("\xC3\xA9"), {20, 2, 0, 0, 0, 0xC3, 0xA9}},
        {FormIdent{"bsNone"}, Raw().Byte({7}).Short("bsNone").data},
        {FormSet{}, {11, 0}},
        {FormSet{{"akLeft", "akTop"}},
         Raw().Byte({11}).Short("akLeft").Short("akTop").Byte({0}).data},
        {FormBinary{}, {10, 0, 0, 0, 0}},
        {FormBinary{1, 0, 0xFF}, {10, 3, 0, 0, 0, 1, 0, 0xFF}},
    };
    for (const Case& c : cases) {
        const FormObject object{"TA", "a", {{"P", c.value}}, {}};
        Bytes want = Raw::FormWithProperty().data;
        want.insert(want.end(), c.encoded.begin(), c.encoded.end());
        want.insert(want.end(), {0, 0});
        const Bytes written = WriteFormStream(object);
        EXPECT_EQ(written, want) << WriteFormText(object);
        EXPECT_EQ(ReadFormStream(written), object) << WriteFormText(object);
    }
}

// Encodings a stream may hold that our writer does not choose.
TEST(FormStream, ReaderAcceptsEveryStringAndIntegerEncoding) {
    struct Case {
        Bytes encoded;
        FormValue value;
    };
    const Case cases[] = {
        {{19, 5, 0, 0, 0, 0, 0, 0, 0}, std::int64_t{5}},
        {{4, 0xFE, 0xFF, 0xFF, 0xFF}, std::int64_t{-2}},
        {{3, 1, 0}, std::int64_t{1}},
        {Raw().Byte({12}).Le32(2).Text("hi").data, std::string("hi")},
        {Raw().Byte({20}).Le32(2).Text("hi").data, std::string("hi")},
        // UTF-16 "é" and U+1F600 as a surrogate pair.
        {Raw().Byte({18}).Le32(3).Byte({0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE}).data,
         std::string("\xC3\xA9\xF0\x9F\x98\x80")},
    };
    for (const Case& c : cases) {
        Raw raw = Raw::FormWithProperty();
        raw.data.insert(raw.data.end(), c.encoded.begin(), c.encoded.end());
        raw.Byte({0, 0});
        const FormObject read = ReadFormStream(raw.data);
        ASSERT_EQ(read.properties.size(), 1u);
        EXPECT_EQ(read.properties[0].value, c.value);
    }
}

TEST(FormStream, RefusesMalformedStreams) {
    Raw deep = Raw().Text("TPF0");
    for (int i = 0; i < 65; ++i) deep.Short("TA").Short("").Byte({0});
    for (int i = 0; i < 65; ++i) deep.Byte({0});
    struct Case {
        const char* label;
        Bytes data;
        const char* fault;
    } cases[] = {
        {"empty", {}, "unexpected end of data in the signature"},
        {"bad signature", Raw().Text("TPF1").Short("TA").Short("a").Byte({0, 0}).data,
         "the signature \"TPF0\" is missing"},
        {"unknown value type", Raw::FormWithProperty().Byte({42, 0, 0}).data,
         "unknown value type 42 at byte 11"},
        {"collection", Raw::FormWithProperty().Byte({14, 0, 0, 0}).data,
         "unsupported value type vaCollection"},
        {"list", Raw::FormWithProperty().Byte({1, 0, 0, 0}).data, "unsupported value type vaList"},
        {"float", Raw::FormWithProperty().Byte({5, 0, 0, 0}).data,
         "unsupported value type vaExtended"},
        {"short string past the end", Raw::FormWithProperty().Byte({6, 9}).Text("abc").data,
         "unexpected end of data in a string (9 needed, 3 left)"},
        {"long string past the end", Raw::FormWithProperty().Byte({12}).Le32(0xFFFFFFFF).data,
         "unexpected end of data in a long string"},
        {"binary past the end", Raw::FormWithProperty().Byte({10}).Le32(0x80000000).Byte({1}).data,
         "unexpected end of data in binary data"},
        {"wide string past the end", Raw::FormWithProperty().Byte({18}).Le32(0x80000000).data,
         "unexpected end of data in a wide string"},
        {"unpaired surrogate",
         Raw::FormWithProperty().Byte({18}).Le32(1).Byte({0, 0xDC, 0, 0}).data,
         "unpaired surrogate"},
        {"set without its end", Raw::FormWithProperty().Byte({11}).Short("akLeft").data,
         "unexpected end of data in a set member"},
        {"no end of children", Raw().Text("TPF0").Short("TA").Short("a").Byte({0}).data,
         "unexpected end of data before an object's children"},
        {"trailing data", Raw().Text("TPF0").Short("TA").Short("a").Byte({0, 0, 0}).data,
         "1 bytes of trailing data"},
        {"object flags", Raw().Text("TPF0").Byte({0xF1}).Short("TA").Short("a").Byte({0, 0}).data,
         "unsupported object flags"},
        {"empty class name", Raw().Text("TPF0").Short("").Short("a").Byte({0, 0}).data,
         "empty class name"},
        {"nested too deeply", deep.data, "nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ExpectReadError([&] { ReadFormStream(c.data); }, c.fault);
    }
}

TEST(FormStream, RefusesEveryTruncationOfAValidStream) {
    const Bytes stream = WriteFormStream(InstallerForm());
    for (std::size_t size = 0; size < stream.size(); ++size) {
        const Bytes cut(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(ReadFormStream(cut), EReadError) << "cut to " << size << " bytes";
    }
}

TEST(FormStream, WriterRefusesWhatCannotBeRead) {
    const std::string longName(256, 'n');
    const FormObject cases[] = {
        {"", "a", {}, {}},
        {std::string(0xF0, 'T'), "a", {}, {}},
        {"TA", longName, {}, {}},
        {"TA", "a", {{"", std::int64_t{1}}}, {}},
        {"TA", "a", {{longName, std::int64_t{1}}}, {}},
        {"TA", "a", {{"P", FormIdent{longName}}}, {}},
        {"TA", "a", {{"P", FormSet{{"ok", ""}}}}, {}},
        {"TA", "a", {}, {{"", "child", {}, {}}}},
    };
    for (const FormObject& object : cases) {
        EXPECT_THROW(WriteFormStream(object), EWriteError) << object.className << object.name;
    }
}

TEST(FormStream, FindTakesTheLastValueOfANameInAnyCase) {
    const FormObject object{
        "TA",
        "a",
        {{"Left", std::int64_t{1}}, {"Top", std::int64_t{2}}, {"LEFT", std::int64_t{3}}},
        {}};
    ASSERT_NE(object.Find("left"), nullptr);
    EXPECT_EQ(*object.Find("left"), FormValue(std::int64_t{3}));
    ASSERT_NE(object.Find("Top"), nullptr);
    EXPECT_EQ(*object.Find("Top"), FormValue(std::int64_t{2}));
    EXPECT_EQ(object.Find("Width"), nullptr);
    EXPECT_EQ(object.Find("Lef"), nullptr);
}

TEST(PictureData, RoundTripsAndRefusesMalformedData) {
    const PictureData picture{"TPortableNetworkGraphic", {0x89, 'P', 'N', 'G', 0}};
    const FormBinary data = WritePictureData(picture);
    EXPECT_EQ(data,
              Raw().Short("TPortableNetworkGraphic").Le32(5).Byte({0x89, 'P', 'N', 'G', 0}).data);
    EXPECT_EQ(ReadPictureData(data), picture);
    for (std::size_t size = 0; size < data.size(); ++size) {
        const Bytes cut(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(ReadPictureData(cut), EReadError) << "cut to " << size << " bytes";
    }
    struct Case {
        Bytes data;
        const char* fault;
    } cases[] = {
        {Raw().Short("").Le32(0).data, "empty picture class name"},
        {Raw().Short("TBitmap").Le32(4).Byte({1, 2, 3}).data,
         "unexpected end of data in the image"},
        {Raw().Short("TBitmap").Le32(1).Byte({1, 2}).data, "1 bytes of trailing data"},
    };
    for (const Case& c : cases) {
        ExpectReadError([&] { ReadPictureData(c.data); },
                        std::string("Invalid picture data: ") + c.fault);
    }
    EXPECT_THROW(WritePictureData({"", {1}}), EWriteError);
    EXPECT_THROW(WritePictureData({std::string(256, 'T'), {1}}), EWriteError);
}

}  // namespace
}  // namespace platform
