// Where the parts of a modal box go: icon, text and a centred row of buttons, in pixels.
#pragma once

#include <vector>

namespace platform {

struct BoxSize {
    int cx = 0;
    int cy = 0;
};

struct BoxRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

struct BoxParts {
    BoxSize icon;    // {0, 0} when the box has no icon
    BoxSize text;    // the extent of the wrapped text
    BoxSize button;  // the extent of the widest button caption
    int buttonCount = 1;
};

struct BoxLayout {
    BoxSize client;
    BoxRect icon;  // empty when the box has no icon
    BoxRect text;
    std::vector<BoxRect> buttons;  // left to right
};

// Lays the parts out inside margins: the icon at the top left, the text beside it (centred on
// the icon when shorter), and below both the buttons, all of one size, centred in a row.
BoxLayout LayOutBox(const BoxParts& parts);

}  // namespace platform
