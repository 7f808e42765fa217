/*
 * Makes the top-level form, whose window is owned by the application's window. A form can build
 * its controls from a stored description kept in the executable's resources under its class name
 * in upper case. ReadDescription applies the form's own properties, then for each child creates a
 * control through MakeControl, parents it to the form, reads its properties and assigns the
 * matching named fields. HandleMessage passes child commands on, turns a close request into Close,
 * and saves and restores the focused child when the form is deactivated and reactivated.
 */
#include "platform/gui/form.h"

#include <memory>
#include <span>

#include "platform/core/wide.h"
#include "platform/gui/application.h"
#include "platform/gui/button.h"
#include "platform/gui/image.h"

namespace platform {

// While false, a form with no resource loads nothing and raises no error.
bool RequireDerivedFormResource = false;

namespace {

struct FrameStyle {
    DWORD style;
    DWORD exStyle;
};

// bsSizeable falls through to WS_OVERLAPPEDWINDOW, and so does any value not listed.
FrameStyle StyleOf(TFormBorderStyle border) {
    constexpr DWORD kTitled = WS_CAPTION | WS_SYSMENU;
    switch (border) {
        case TFormBorderStyle::bsNone:
            return {WS_POPUP, 0};
        case TFormBorderStyle::bsSingle:
            return {kTitled | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0};
        case TFormBorderStyle::bsSizeable:
            break;
        case TFormBorderStyle::bsDialog:
            return {kTitled, WS_EX_DLGMODALFRAME};
        case TFormBorderStyle::bsToolWindow:
            return {kTitled, WS_EX_TOOLWINDOW};
        case TFormBorderStyle::bsSizeToolWin:
            return {kTitled | WS_THICKFRAME, WS_EX_TOOLWINDOW};
    }
    return {WS_OVERLAPPEDWINDOW, 0};
}

// Only these two class names can be created; any other name in a description stops the reading.
std::unique_ptr<TWinControl> MakeControl(const std::string& className) {
    if (className == "TButton") return std::make_unique<TButton>();
    if (className == "TImage") return std::make_unique<TImage>();
    throw EClassNotFound("Class \"" + className + "\" not found");
}

void ReadProperties(TWinControl& control, const FormObject& object, TForm& root) {
    for (const FormProperty& property : object.properties) {
        // A property no class in the chain accepts is an error rather than being skipped.
        if (!control.ReadProperty(property, root)) {
            throw EReadError("Unknown property \"" + property.name + "\" of " + object.name + " (" +
                             object.className + ")");
        }
    }
}

}  // namespace

TForm::TForm() : className_("TForm") {}

TForm::TForm(std::string className) : className_(std::move(className)) {}

// Detached first because ~TWinControl destroys the children, and that sends messages to this
// window.
TForm::~TForm() { DetachHandle(); }

void TForm::SetBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    if (!HandleAllocated()) return;
    const HWND window = Handle();
    const FrameStyle frame = StyleOf(style);
    // The current WS_VISIBLE bit is kept so that changing the style does not hide a form already
    // shown.
    const LONG_PTR visible = ::GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE;
    ::SetWindowLongPtrW(window, GWL_STYLE, frame.style | WS_CLIPCHILDREN | visible);
    ::SetWindowLongPtrW(window, GWL_EXSTYLE, frame.exStyle);
    // The frame size depends on the style, so the same client size needs a new outer rectangle,
    // which SetBounds computes through GetCreateParams.
    SetBounds(Left(), Top(), Width(), Height());
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TForm::Show() {
    const HWND window = Handle();
    ::ShowWindow(window, SW_SHOWNORMAL);
    ::SetForegroundWindow(window);
    // Focus that is already inside the form is kept; otherwise it goes to the first tab stop, if
    // there is one.
    if (!::IsChild(window, ::GetFocus())) {
        if (const HWND first = FirstTabStop()) ::SetFocus(first);
    }
}

void TForm::Close() {
    // Closing the main form ends the application; any other form is only hidden, not destroyed.
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
    } else if (HandleAllocated()) {
        ::ShowWindow(Handle(), SW_HIDE);
    }
}

const TNotifyEvent* TForm::FindMethod(std::string_view name) const {
    for (const auto& [published, handler] : methods_) {
        if (published == name) return &handler;
    }
    return nullptr;
}

void TForm::ReadDescription(const FormObject& root) {
    SetName(root.name);
    ReadProperties(*this, root, *this);
    for (const FormObject& child : root.children) ReadChild(child);
}

void TForm::ReadChild(const FormObject& object) {
    // The control is owned by the form from the start, so it is destroyed with the form even if
    // reading its properties throws.
    TWinControl& control = InsertComponent(MakeControl(object.className));
    control.SetName(object.name);
    // Parented before its properties are read, so if the form already has a window the control
    // gets one now and later setters update it directly.
    control.SetParent(this);
    ReadProperties(control, object, *this);
    // Children are checked only after the control's own properties have been read.
    if (!object.children.empty()) {
        throw EReadError(object.name + " (" + object.className + ") cannot hold controls");
    }
    // Every entry whose name matches is assigned; assign answers false when the control is not of
    // the field's class.
    for (const auto& [name, assign] : fields_) {
        if (name == object.name && !assign(&control)) {
            throw EReadError("Field " + className_ + "." + name + " is not of class " +
                             object.className);
        }
    }
}

bool TForm::ReadProperty(const FormProperty& property, TForm& root) {
    const std::string& name = property.name;
    if (name == "ClientWidth") {
        SetClientSize(IntValue(property), Height());
    } else if (name == "ClientHeight") {
        SetClientSize(Width(), IntValue(property));
    } else if (name == "BorderStyle") {
        SetBorderStyle(BorderStyleValue(property));
    } else if (name == "LCLVersion") {
        // The value is read, so a value of the wrong kind still raises an error, and then
        // discarded.
        StringValue(property);  // the version of the designer that wrote the description
    } else {
        return TWinControl::ReadProperty(property, root);
    }
    return true;
}

void TForm::LoadFromResource() {
    std::string resourceName = className_;
    // Only ASCII letters are upper-cased: "TMainForm" becomes "TMAINFORM".
    for (char& c : resourceName) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    const HMODULE module = ::GetModuleHandleW(nullptr);
    // Resource type 10 is RT_RCDATA.
    const HRSRC resource =
        ::FindResourceW(module, Utf8ToUtf16(resourceName).c_str(), MAKEINTRESOURCEW(10));
    const HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    // A failure to find, load or lock the resource is treated the same way as having no resource.
    if (!data) {
        if (!RequireDerivedFormResource) return;
        throw EResNotFound("Form resource " + className_ +
                           " not found. For resourceless forms CreateNew constructor must be "
                           "used. See the global variable RequireDerivedFormResource.");
    }
    const std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(data),
                                              ::SizeofResource(module, resource));
    ReadDescription(ReadFormStream(bytes));
}

TWinControl::CreateParams TForm::GetCreateParams() {
    CreateParams params;
    params.className = L"TForm";
    const FrameStyle frame = StyleOf(borderStyle_);
    params.style = frame.style | WS_CLIPCHILDREN;
    params.exStyle = frame.exStyle;
    // Width and Height are used as the client size; AdjustWindowRectEx grows them to the outer
    // size for this style.
    RECT outer{0, 0, Width(), Height()};
    ::AdjustWindowRectEx(&outer, params.style, FALSE, params.exStyle);
    params.bounds = {Left(), Top(), Left() + outer.right - outer.left,
                     Top() + outer.bottom - outer.top};
    return params;
}

HWND TForm::CreateWindowHandle(const CreateParams& params, HWND) {
    // Owned by the application's window, which has the task-bar button.
    return CreateTargetHandle(*this, params, Application ? Application->Handle() : nullptr);
}

LRESULT TForm::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // Commands that no child claims go on to DefWindowProcW.
            if (DispatchCommand(wParam, lParam)) return 0;
            break;
        case WM_CLOSE:
            Close();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = ::GetFocus();
                // Only focus inside this form is remembered for the next activation.
                if (::IsChild(window, focus)) lastFocus_ = focus;
                break;
            }
            // Activated: the focus goes back to the control that had it, else to the first.
            if (const HWND focus =
                    lastFocus_ && ::IsChild(window, lastFocus_) ? lastFocus_ : FirstTabStop()) {
                ::SetFocus(focus);
                // Returning 0 stops DefWindowProcW from setting the focus itself.
                return 0;
            }
            break;
        case WM_NCDESTROY:
            // The window is already being destroyed, so the handle is released rather than
            // destroyed again.
            ForgetHandle();
            break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace platform
