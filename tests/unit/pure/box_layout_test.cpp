#include "platform/gui/box_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform {
namespace {

bool Inside(const BoxRect& r, const BoxSize& client) {
    return r.left >= 0 && r.top >= 0 && r.right <= client.cx && r.bottom <= client.cy;
}

bool Overlap(const BoxRect& a, const BoxRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(LayOutBox, KeepsEveryPartInsideApartAndTheButtonsCentredBelow) {
    struct Case {
        const char* name;
        BoxParts parts;
    } cases[] = {
        {"short text, one button", {{0, 0}, {120, 13}, {14, 13}, 1}},
        {"long text, one button", {{0, 0}, {800, 13}, {14, 13}, 1}},
        {"five lines with an icon", {{32, 32}, {300, 65}, {40, 13}, 2}},
        {"one line with an icon", {{32, 32}, {300, 13}, {40, 13}, 2}},
        {"wide captions", {{32, 32}, {20, 13}, {200, 13}, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoxLayout layout = LayOutBox(c.parts);
        const bool icon = c.parts.icon.cx > 0;
        EXPECT_EQ(layout.text.Width(), c.parts.text.cx);
        EXPECT_EQ(layout.text.Height(), c.parts.text.cy);
        EXPECT_TRUE(Inside(layout.text, layout.client));
        if (icon) {
            EXPECT_EQ(layout.icon.Width(), c.parts.icon.cx);
            EXPECT_TRUE(Inside(layout.icon, layout.client));
            EXPECT_FALSE(Overlap(layout.icon, layout.text));
            EXPECT_LT(layout.icon.right, layout.text.left);
        } else {
            EXPECT_EQ(layout.icon.Width(), 0);
        }
        ASSERT_EQ(layout.buttons.size(), std::size_t(c.parts.buttonCount));
        const BoxRect& first = layout.buttons.front();
        const BoxRect& last = layout.buttons.back();
        EXPECT_LE(std::abs(first.left - (layout.client.cx - last.right)), 1) << "row not centred";
        for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
            const BoxRect& b = layout.buttons[i];
            EXPECT_TRUE(Inside(b, layout.client));
            EXPECT_GE(b.Width(), 75);
            EXPECT_GT(b.Width(), c.parts.button.cx);
            EXPECT_GE(b.Height(), 23);
            EXPECT_GT(b.top, layout.text.bottom);
            EXPECT_GT(b.top, layout.icon.bottom);
            if (i > 0) {
                EXPECT_GT(b.left, layout.buttons[i - 1].right);
            }
        }
    }
}

TEST(LayOutBox, CentresAShortTextOnTheIcon) {
    const BoxLayout layout = LayOutBox({{32, 32}, {100, 12}, {20, 13}, 2});
    EXPECT_EQ(layout.text.top - layout.icon.top, layout.icon.bottom - layout.text.bottom);
}

}  // namespace
}  // namespace platform
