// The platform's modal box: a dialog of its own, centred on the screen, with a caption, one
// text, an optional error icon and a row of push buttons.
#pragma once

#include <span>
#include <string>

namespace platform {

struct BoxButton {
    const char* caption;  // UTF-8, "&" marks the access key
    int result;           // what choosing the button answers; IDCANCEL is also Esc's
};

// Shows the box and answers the chosen button's result, or IDCANCEL for Esc and the close box.
// The first button is the default. Line breaks in any form (CR, LF, CR LF, LF CR) show as
// breaks. While the box is up, every other window of the thread is disabled; afterwards they
// are enabled again and the active window and the focus are restored.
int ShowModalBox(const std::string& caption, const std::string& text, bool errorIcon,
                 std::span<const BoxButton> buttons);

}  // namespace platform
