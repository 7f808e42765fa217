/*
 * Blends a premultiplied picture over a solid colour into a plain pixel buffer of a requested
 * size. The output is filled with the background first, then each pixel of the overlapping
 * top-left area is blended channel by channel through Over.
 */
#include "platform/gui/bitmap.h"

#include <algorithm>

namespace platform {
namespace {

// One channel of a premultiplied pixel over an opaque background: src + bg * (255 - alpha) / 255,
// rounded.
std::uint32_t Over(std::uint32_t source, std::uint32_t background, std::uint32_t alpha) {
    // Example: source 100, background 200, alpha 128 gives 100 + (200 * 127 + 127) / 255 = 100 +
    // 100 = 200.
    const std::uint32_t value = source + (background * (255 - alpha) + 127) / 255;
    // A source channel larger than its alpha could push the sum past 255, so the result is clamped
    // to one byte.
    return std::min<std::uint32_t>(value, 255);
}

}  // namespace

std::vector<std::uint32_t> ComposeOnBackground(const Bitmap& picture, int width, int height,
                                               std::uint32_t background) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // The mask clears the alpha byte, so every output pixel has alpha 0.
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height,
                                   background & 0x00FFFFFF);
    const int columns = std::min(width, picture.width);
    const int rows = std::min(height, picture.height);
    // A pixel buffer shorter than width times height leaves the box as plain background rather
    // than reading past its end.
    if (picture.pixels.size() <
        static_cast<std::size_t>(std::max(picture.width, 0)) * std::max(picture.height, 0)) {
        return out;
    }
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const std::uint32_t p = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
            const std::uint32_t alpha = p >> 24;
            std::uint32_t result = 0;
            // Only blue, green and red are blended; the alpha byte of the result stays 0.
            for (int shift = 0; shift < 24; shift += 8) {
                result |= Over((p >> shift) & 0xFF, (background >> shift) & 0xFF, alpha) << shift;
            }
            out[static_cast<std::size_t>(y) * width + x] = result;
        }
    }
    return out;
}

}  // namespace platform
