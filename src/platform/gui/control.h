// TWinControl: a control with a window of its own, placed in its parent's client area; the
// window is made when first needed, from the properties held so far.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/gui/component.h"
#include "platform/gui/form_stream.h"

namespace platform {

class MessageTarget;
class TForm;

class TWinControl : public TComponent {
public:
    TWinControl() = default;
    // Destroys the owned components first, then the window.
    ~TWinControl() override;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    virtual void SetBounds(int left, int top, int width, int height);

    // UTF-8 text.
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int tabOrder) { tabOrder_ = tabOrder; }

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* parent);

    // The control's window, made (with its parent's) when it has none yet.
    HWND Handle();
    bool HandleAllocated() const { return handle_ != nullptr; }

    // Applies one property of a stored description; `root` is the form being read, whose
    // published methods events are bound to. Answers false for a property this class lacks.
    virtual bool ReadProperty(const FormProperty& property, TForm& root);

protected:
    struct CreateParams {
        const wchar_t* className = nullptr;
        DWORD style = 0;
        DWORD exStyle = 0;
        RECT bounds{};  // the window's rectangle in its parent's client area (or the screen)
    };
    virtual CreateParams GetCreateParams();
    // Makes the window from the parameters; the platform's own classes override it to attach
    // their message handling.
    virtual HWND CreateWindowHandle(const CreateParams& params, HWND parentHandle);
    // Makes a window of one of the platform's own classes whose messages go to `target`.
    HWND CreateTargetHandle(MessageTarget& target, const CreateParams& params,
                            HWND parentHandle) const;
    // A WM_COMMAND notification the control's window sent its parent.
    virtual void Notify(WORD code);

    // Delivers a WM_COMMAND from a child window to the control that owns it.
    bool DispatchCommand(WPARAM wParam, LPARAM lParam);
    // The first enabled child that takes focus with Tab, or null.
    HWND FirstTabStop() const;
    // Stops the window's messages reaching this object: the first thing the destructor of a
    // class with its own message handling does, since destroying the children sends the
    // window messages.
    void DetachHandle();
    // Called from WM_NCDESTROY of a window the platform owns.
    void ForgetHandle() { handle_.release(); }

    std::vector<TWinControl*>& Controls() { return controls_; }

private:
    void CreateHandle();

    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::string caption_;
    bool enabled_ = true;
    int tabOrder_ = -1;
    TWinControl* parent_ = nullptr;
    std::vector<TWinControl*> controls_;  // children, not owned
    UniqueWindow handle_;
};

}  // namespace platform
