#include "platform/gui/picture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/com/com_unit.h"
#include "platform/gui/form_stream.h"
#include "test_png.h"

namespace platform {
namespace {

class PictureTest : public testing::Test {
    ComUnit com_;
};

TEST_F(PictureTest, DecodesAPngIntoPremultipliedPixels) {
    // Straight 0xAARRGGBB in, premultiplied out.
    const std::uint32_t in[] = {0xFF0271B2, 0x800271B2, 0x000271B2, 0x40FFFFFF};
    const std::uint32_t out[] = {0xFF0271B2, 0x80013959, 0x00000000, 0x40404040};
    const Bitmap bitmap = DecodePng(test::EncodePng(2, 2, {std::begin(in), std::end(in)}));
    ASSERT_EQ(bitmap.width, 2);
    ASSERT_EQ(bitmap.height, 2);
    ASSERT_EQ(bitmap.pixels.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int got = (bitmap.pixels[i] >> shift) & 0xFF;
            const int want = (out[i] >> shift) & 0xFF;
            EXPECT_LE(std::abs(got - want), 1) << "pixel " << i << " shift " << shift;
        }
    }
}

TEST_F(PictureTest, RefusesBytesThatAreNotAPng) {
    const std::vector<std::uint8_t> png = test::EncodePng(4, 4, std::vector<std::uint32_t>(16));
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0},
        {png.begin(), png.begin() + png.size() / 2},
    };
    for (const auto& bytes : bad) {
        EXPECT_THROW(DecodePng(bytes), EInvalidGraphic) << bytes.size() << " bytes";
    }
}

TEST_F(PictureTest, ReadsStoredDataOfAPngPictureOnly) {
    const std::vector<std::uint8_t> png =
        test::EncodePng(217, 32, std::vector<std::uint32_t>(217 * 32));
    TPicture picture;
    picture.LoadFromStoredData(WritePictureData({"TPortableNetworkGraphic", png}));
    EXPECT_EQ(picture.GraphicClassName(), "TPortableNetworkGraphic");
    EXPECT_EQ(picture.Width(), 217);
    EXPECT_EQ(picture.Height(), 32);
    try {
        picture.LoadFromStoredData(WritePictureData({"TBitmap", png}));
        ADD_FAILURE() << "a TBitmap was taken";
    } catch (const EReadError& e) {
        EXPECT_STREQ(e.what(), "Unknown picture class \"TBitmap\"");
    }
    EXPECT_EQ(picture.Width(), 217) << "a refused picture changed the one held";
}

}  // namespace
}  // namespace platform
