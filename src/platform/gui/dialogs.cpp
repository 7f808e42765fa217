/*
 * Shows a text in a modal box with one OK button, captioned with the application title or the
 * executable's name when there is no application object.
 */
#include "platform/gui/dialogs.h"

#include <windows.h>

#include "platform/gui/application.h"
#include "platform/gui/modal_box.h"

namespace platform {

void ShowMessage(const std::string& text) {
    static constexpr BoxButton kButtons[] = {{"&OK", IDOK}};
    ShowModalBox(ApplicationTitle(), text, false, kButtons);
}

}  // namespace platform
