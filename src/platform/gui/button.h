// TButton: a push button that calls its OnClick handler when pressed.
#pragma once

#include "platform/gui/control.h"

namespace platform {

class TButton : public TWinControl {
public:
    TNotifyEvent OnClick;

    // Calls OnClick, as a press of the button does.
    void Click();

    // Adds OnClick, bound by method name to the root form's published methods.
    bool ReadProperty(const FormProperty& property, TForm& root) override;

protected:
    CreateParams GetCreateParams() override;
    void Notify(WORD code) override;
};

}  // namespace platform
