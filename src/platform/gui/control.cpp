/*
 * Keeps a control's bounds, caption, enabled state and tab order in fields and copies them to its
 * window once one exists. Handle creates the window on demand, first making the parent's window,
 * and creating a window then creates the windows of the children in tab order. Children are listed
 * in controls_ without being owned; SetParent and the destructor update both the parent's list and
 * the child's parent link. DispatchCommand passes a WM_COMMAND from a child window to that child's
 * Notify.
 */
#include "platform/gui/control.h"

#include <algorithm>
#include <climits>

#include "platform/core/wide.h"
#include "platform/gui/form_values.h"
#include "platform/gui/window_class.h"

namespace platform {

TWinControl::~TWinControl() {
    // Owned children remove themselves from controls_ in their own destructors, so the loop below
    // sees only children owned elsewhere.
    DestroyComponents();
    // Children owned elsewhere lose their windows with this one.
    for (TWinControl* child : controls_) {
        child->handle_.reset();
        // Clearing the link keeps a surviving child from pointing at a destroyed parent.
        child->parent_ = nullptr;
    }
    if (parent_) std::erase(parent_->controls_, this);
    // Runs before the member handle_ is released at the end of destruction.
    DetachHandle();
}

void TWinControl::DetachHandle() { DetachTarget(handle_.get()); }

void TWinControl::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (handle_) {
        // GetCreateParams is virtual, so a form turns its client size into the outer rectangle
        // here just as it does at creation.
        const RECT bounds = GetCreateParams().bounds;
        ::SetWindowPos(handle_.get(), nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                       bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TWinControl::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    if (handle_) ::SetWindowTextW(handle_.get(), Utf8ToUtf16(caption_).c_str());
}

void TWinControl::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (handle_) ::EnableWindow(handle_.get(), enabled);
}

void TWinControl::SetParent(TWinControl* parent) {
    // Setting the same parent again does nothing, so controls_ never gets the same child twice.
    if (parent == parent_) return;
    if (parent_) std::erase(parent_->controls_, this);
    parent_ = parent;
    if (!parent_) return;
    parent_->controls_.push_back(this);
    // A control with a window is moved under the new parent; one without a window gets it now only
    // if the parent already has one, otherwise when the parent's window is made.
    if (handle_) {
        ::SetParent(handle_.get(), parent_->Handle());
    } else if (parent_->HandleAllocated()) {
        CreateHandle();
    }
}

HWND TWinControl::Handle() {
    // Can throw when the window cannot be created.
    if (!handle_) CreateHandle();
    return handle_.get();
}

bool TWinControl::ReadProperty(const FormProperty& property, TForm&) {
    const std::string& name = property.name;
    // Each bounds property changes one value and keeps the other three.
    if (name == "Left") {
        SetBounds(IntValue(property), top_, width_, height_);
    } else if (name == "Top") {
        SetBounds(left_, IntValue(property), width_, height_);
    } else if (name == "Width") {
        SetBounds(left_, top_, IntValue(property), height_);
    } else if (name == "Height") {
        SetBounds(left_, top_, width_, IntValue(property));
    } else if (name == "Caption") {
        SetCaption(StringValue(property));
    } else if (name == "TabOrder") {
        SetTabOrder(IntValue(property));
    } else if (name == "Enabled") {
        SetEnabled(BoolValue(property));
    } else {
        return false;
    }
    return true;
}

TWinControl::CreateParams TWinControl::GetCreateParams() {
    CreateParams params;
    // No class name is set here; derived classes supply it.
    params.style = parent_ ? WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS : WS_POPUP;
    params.bounds = {left_, top_, left_ + width_, top_ + height_};
    return params;
}

HWND TWinControl::CreateWindowHandle(const CreateParams& params, HWND parentHandle) {
    return ::CreateWindowExW(params.exStyle, params.className, Utf8ToUtf16(caption_).c_str(),
                             params.style, params.bounds.left, params.bounds.top,
                             params.bounds.right - params.bounds.left,
                             params.bounds.bottom - params.bounds.top, parentHandle, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
}

HWND TWinControl::CreateTargetHandle(MessageTarget& target, const CreateParams& params,
                                     HWND parentHandle) const {
    return CreateTargetWindow(target, params.className, params.exStyle, params.style,
                              Utf8ToUtf16(caption_), params.bounds.left, params.bounds.top,
                              params.bounds.right - params.bounds.left,
                              params.bounds.bottom - params.bounds.top, parentHandle);
}

void TWinControl::Notify(WORD) {}

void TWinControl::CreateHandle() {
    // Asking the parent for its Handle makes the parent's window first when it has none.
    const HWND parentHandle = parent_ ? parent_->Handle() : nullptr;
    const HWND made = CreateWindowHandle(GetCreateParams(), parentHandle);
    if (!made) throw Exception("Unable to create the window of \"" + Name() + "\"");
    handle_.reset(made);
    ::SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultGuiFont()), FALSE);
    if (!enabled_) ::EnableWindow(made, FALSE);
    // Children in tab order: the first made is the first that Tab reaches. An insertion sort
    // keeps equal orders as they stand; a form has a handful of controls.
    const auto order = [](const TWinControl* c) {
        // A negative tab order sorts last: orders 2, -1 and 0 give creation order 0, 2, -1.
        return c->tabOrder_ < 0 ? INT_MAX : c->tabOrder_;
    };
    std::vector<TWinControl*> children = controls_;
    for (std::size_t i = 1; i < children.size(); ++i) {
        for (std::size_t j = i; j > 0 && order(children[j]) < order(children[j - 1]); --j)
            std::swap(children[j], children[j - 1]);
    }
    for (TWinControl* child : children) {
        // Children that already have a window are skipped.
        if (!child->handle_) child->CreateHandle();
    }
}

bool TWinControl::DispatchCommand(WPARAM wParam, LPARAM lParam) {
    // For a control notification, lParam is the child window; a command with no window, from a
    // menu or accelerator, is left unhandled here.
    const HWND child = reinterpret_cast<HWND>(lParam);
    if (!child) return false;
    for (TWinControl* control : controls_) {
        if (control->handle_.get() == child) {
            // The high word of wParam is the notification code, for example BN_CLICKED.
            control->Notify(HIWORD(wParam));
            return true;
        }
    }
    return false;
}

HWND TWinControl::FirstTabStop() const {
    HWND first = nullptr;
    int firstOrder = INT_MAX;
    for (const TWinControl* control : controls_) {
        const HWND window = control->handle_.get();
        if (!window || !::IsWindowEnabled(window) || !::IsWindowVisible(window)) continue;
        if (!(::GetWindowLongPtrW(window, GWL_STYLE) & WS_TABSTOP)) continue;
        // A negative tab order counts as INT_MAX - 1 so that it can still beat the INT_MAX start
        // value; among equal orders the first in controls_ wins, since the comparison is strict.
        const int order = control->tabOrder_ < 0 ? INT_MAX - 1 : control->tabOrder_;
        if (order < firstOrder) {
            first = window;
            firstOrder = order;
        }
    }
    return first;
}

}  // namespace platform
