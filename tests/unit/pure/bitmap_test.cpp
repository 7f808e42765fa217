#include "platform/gui/bitmap.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr std::uint32_t kBackground = 0xF0E0D0;

TEST(ComposeOnBackground, BlendsPremultipliedPixelsOverTheBackground) {
    struct Case {
        std::uint32_t pixel;  // premultiplied 0xAARRGGBB
        std::uint32_t shown;
    } cases[] = {
        {0x00000000, kBackground},  // transparent
        {0xFF0271B2, 0x0271B2},     // opaque logo blue
        {0x80013959, 0x79A9C1},     // half-covered blue: 0x01 + (0xF0 * 127 + 127) / 255, ...
        {0xFFFFFFFF, 0xFFFFFF},
        {0x01010101, 0xF0E0D0},  // almost transparent: rounding keeps the background
    };
    for (const Case& c : cases) {
        const Bitmap picture{1, 1, {c.pixel}};
        EXPECT_EQ(ComposeOnBackground(picture, 1, 1, kBackground), std::vector{c.shown})
            << std::hex << c.pixel;
    }
}

TEST(ComposeOnBackground, DrawsTopLeftAtNaturalSizeAndClipsToTheBox) {
    const Bitmap picture{2, 2, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004}};
    const std::uint32_t b = kBackground;
    EXPECT_EQ(ComposeOnBackground(picture, 3, 3, b),
              (std::vector<std::uint32_t>{1, 2, b, 3, 4, b, b, b, b}));
    EXPECT_EQ(ComposeOnBackground(picture, 1, 2, b), (std::vector<std::uint32_t>{1, 3}));
    EXPECT_TRUE(ComposeOnBackground(picture, 0, 5, b).empty());
    // A picture whose pixels do not fill its size draws nothing.
    const Bitmap broken{2, 2, {0xFF000001}};
    EXPECT_EQ(ComposeOnBackground(broken, 1, 1, b), std::vector{b});
}

}  // namespace
}  // namespace platform
