// A decoded picture in memory, and drawing it over a background colour.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Top-down rows of 32-bit pixels, premultiplied blue, green, red, alpha (low byte first).
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// A box of `width` x `height` pixels (no alpha) filled with `background` (0x00RRGGBB), with the
// picture drawn at its natural size in the top-left corner, clipped to the box, its alpha
// blended over the background.
std::vector<std::uint32_t> ComposeOnBackground(const Bitmap& picture, int width, int height,
                                               std::uint32_t background);

}  // namespace platform
