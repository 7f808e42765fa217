/*
 * Makes a push button that calls OnClick when its window reports a click to the parent. OnClick
 * can be bound by name to one of the root form's published methods while a stored description is
 * being read.
 */
#include "platform/gui/button.h"

#include "platform/gui/form.h"
#include "platform/gui/form_values.h"

namespace platform {

void TButton::Click() {
    if (OnClick) OnClick(this);
}

bool TButton::ReadProperty(const FormProperty& property, TForm& root) {
    // Every other property goes to the base class, which answers false for names it does not know.
    if (property.name != "OnClick") return TWinControl::ReadProperty(property, root);
    const std::string& method = IdentValue(property);
    const TNotifyEvent* handler = root.FindMethod(method);
    // An unknown method name is an error that names the method, the control and the form class,
    // rather than leaving OnClick empty.
    if (!handler) {
        throw EReadError("Method \"" + method + "\" for " + Name() + ".OnClick not found in " +
                         root.ClassName());
    }
    // The handler is copied, so later changes to the form's method table do not affect the button.
    OnClick = *handler;
    return true;
}

TWinControl::CreateParams TButton::GetCreateParams() {
    CreateParams params = TWinControl::GetCreateParams();
    params.className = L"BUTTON";
    params.style |= BS_PUSHBUTTON | WS_TABSTOP;
    return params;
}

// Only BN_CLICKED counts; other notification codes are ignored.
void TButton::Notify(WORD code) {
    if (code == BN_CLICKED) Click();
}

}  // namespace platform
