#include "platform/gui/form_values.h"

#include <gtest/gtest.h>

#include "platform/core/exception.h"

namespace platform {
namespace {

TEST(FormValues, AnswersValuesOfTheirKind) {
    EXPECT_EQ(IntValue({"Left", std::int64_t{520}}), 520);
    EXPECT_EQ(IntValue({"Top", std::int64_t{-3}}), -3);
    EXPECT_TRUE(BoolValue({"Enabled", true}));
    EXPECT_EQ(StringValue({"Caption", std::string("Instalar")}), "Instalar");
    EXPECT_EQ(IdentValue({"OnClick", FormIdent{"InstallBtnClick"}}), "InstallBtnClick");
    EXPECT_EQ(BinaryValue({"Picture.Data", FormBinary{1, 2}}), (FormBinary{1, 2}));
}

TEST(FormValues, RefusesAnotherKindOrRangeNamingTheProperty) {
    const struct {
        std::function<void()> read;
        const char* message;
    } cases[] = {
        {[] {
             IntValue({"Left", std::string("520")});
         },
         "Property \"Left\" needs an integer value"},
        {[] {
             IntValue({"Width", std::int64_t{1} << 40});
         },
         "Property \"Width\" is out of range"},
        {[] {
             BoolValue({"Enabled", std::int64_t{1}});
         },
         "Property \"Enabled\" needs a boolean value"},
        {[] {
             StringValue({"Caption", FormIdent{"x"}});
         },
         "Property \"Caption\" needs a string value"},
        {[] {
             IdentValue({"OnClick", std::string("x")});
         },
         "Property \"OnClick\" needs an identifier value"},
        {[] {
             BinaryValue({"Picture.Data", std::string()});
         },
         "Property \"Picture.Data\" needs a binary value"},
        {[] {
             BorderStyleValue({"BorderStyle", FormIdent{"bsRound"}});
         },
         "Property \"BorderStyle\" has an unknown value \"bsRound\""},
    };
    for (const auto& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const EReadError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(FormValues, KnowsEveryBorderStyle) {
    const std::pair<const char*, TFormBorderStyle> styles[] = {
        {"bsNone", TFormBorderStyle::bsNone},
        {"bsSingle", TFormBorderStyle::bsSingle},
        {"bsSizeable", TFormBorderStyle::bsSizeable},
        {"bsDialog", TFormBorderStyle::bsDialog},
        {"bsToolWindow", TFormBorderStyle::bsToolWindow},
        {"bsSizeToolWin", TFormBorderStyle::bsSizeToolWin},
    };
    for (const auto& [name, style] : styles) {
        EXPECT_EQ(BorderStyleValue({"BorderStyle", FormIdent{name}}), style) << name;
    }
}

}  // namespace
}  // namespace platform
