/*
 * Computes the pixel rectangles of a modal box from the measured sizes of its icon, text and
 * widest button caption, using fixed margins and gaps. The icon and the text are centred
 * vertically on the taller of the two. The buttons share one size and sit in a row centred in a
 * client area wide enough for the text, the row and a minimum width.
 */
#include "platform/gui/box_layout.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int kMargin = 12;
constexpr int kIconGap = 12;
constexpr int kButtonsGap = 16;
constexpr int kButtonSpacing = 6;
constexpr int kButtonMinWidth = 75;
constexpr int kButtonMinHeight = 23;
constexpr int kButtonPadding = 16;  // horizontal, both sides together
constexpr int kMinClientWidth = 150;

BoxRect At(int left, int top, BoxSize size) { return {left, top, left + size.cx, top + size.cy}; }

}  // namespace

BoxLayout LayOutBox(const BoxParts& parts) {
    BoxLayout layout;
    const bool hasIcon = parts.icon.cx > 0 && parts.icon.cy > 0;
    // Example: an icon 32 high and text 13 high give a content height of 32, so the text top is 12
    // + (32 - 13) / 2 = 21.
    const int contentHeight = std::max(hasIcon ? parts.icon.cy : 0, parts.text.cy);

    if (hasIcon)
        layout.icon = At(kMargin, kMargin + (contentHeight - parts.icon.cy) / 2, parts.icon);
    const int textLeft = hasIcon ? layout.icon.right + kIconGap : kMargin;
    layout.text = At(textLeft, kMargin + (contentHeight - parts.text.cy) / 2, parts.text);

    const int count = std::max(parts.buttonCount, 0);
    // Example: a caption 40 by 13 gives max(40 + 16, 75) = 75 by max(13 + 10, 23) = 23.
    const BoxSize button{std::max(parts.button.cx + kButtonPadding, kButtonMinWidth),
                         std::max(parts.button.cy + 10, kButtonMinHeight)};
    // Two 75-wide buttons make a row of 2 * 75 + 6 = 156; zero buttons make 0.
    const int rowWidth = count * button.cx + std::max(count - 1, 0) * kButtonSpacing;

    // Example: text 200 by 30 and no icon put the text at 12 to 212, so the width is max(224, 180,
    // 150) = 224.
    layout.client.cx =
        std::max({layout.text.right + kMargin, rowWidth + 2 * kMargin, kMinClientWidth});
    const int rowTop = kMargin + contentHeight + kButtonsGap;
    // Continuing: the row top is 12 + 30 + 16 = 58 and the height is 58 + 23 + 12 = 93; with no
    // buttons the bottom margin is the gap alone.
    layout.client.cy = rowTop + (count > 0 ? button.cy + kMargin : 0);

    // Continuing: the row starts at (224 - 156) / 2 = 34.
    int left = (layout.client.cx - rowWidth) / 2;
    for (int i = 0; i < count; ++i) {
        layout.buttons.push_back(At(left, rowTop, button));
        left += button.cx + kButtonSpacing;
    }
    return layout;
}

}  // namespace platform
