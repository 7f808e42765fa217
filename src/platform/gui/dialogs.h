// The modal message service: a box captioned with the application title.
#pragma once

#include <string>

namespace platform {

// Shows `text` (UTF-8) in a modal box with no icon and one default button "&OK"; Esc and the
// close box also dismiss it. Returns when the box is dismissed.
void ShowMessage(const std::string& text);

}  // namespace platform
