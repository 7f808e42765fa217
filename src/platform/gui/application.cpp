/*
 * Holds the application object, which sets the global Application pointer when constructed and
 * clears it when destroyed, together with a hidden owner window and the message loop. Initialize
 * must run before Run. It starts OLE, loads the common controls and creates the owner window,
 * whose messages come to HandleMessage. Run shows the owner window and the main form, then
 * dispatches messages until Terminate sets the flag or WM_QUIT arrives, and finally drains what is
 * still queued. A WM_CLOSE on the owner window goes to the main form's Close, which for the main
 * form calls Terminate.
 */
#include "platform/gui/application.h"

#include <commctrl.h>
#include <ole2.h>

#include "platform/core/wide.h"
#include "platform/core/system_library.h"

namespace platform {

TApplication* Application = nullptr;

namespace {

std::string ExecutableName() {
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    // When the path fills the whole buffer it may be truncated, so the name is taken as empty; a
    // failed call returns 0 and also gives an empty name.
    std::wstring_view name(path, length < MAX_PATH ? length : 0);
    if (const auto slash = name.find_last_of(L"\\/"); slash != name.npos) {
        name.remove_prefix(slash + 1);
    }
    // Only the last dot ends the name: "my.tool.exe" becomes "my.tool", and a name with no dot is
    // kept whole.
    if (const auto dot = name.rfind(L'.'); dot != name.npos) name = name.substr(0, dot);
    return Utf16ToUtf8(name);
}

}  // namespace

// Callers such as the message boxes get a caption even before an application object exists or
// after it is gone.
std::string ApplicationTitle() { return Application ? Application->Title() : ExecutableName(); }

// A second TApplication replaces the first as the global one.
TApplication::TApplication() : title_(ExecutableName()) { Application = this; }

// The forms go first so each destroys its own window while the owner window still exists; only
// then is the owner window released.
TApplication::~TApplication() {
    DestroyComponents();
    handle_.reset();
    // Cleared only if it still points here, so a newer application object stays registered.
    if (Application == this) Application = nullptr;
}

void TApplication::SetTitle(std::string title) {
    title_ = std::move(title);
    // Before Initialize there is no window yet; the stored title is used when the window is
    // created.
    if (handle_) ::SetWindowTextW(handle_.get(), Utf8ToUtf16(title_).c_str());
}

void TApplication::Initialize() {
    // Each step is guarded, so calling Initialize again only redoes what is missing, for example
    // the window after a failed creation.
    if (!ole_) ole_.emplace();
    if (!commonControls_) {
        commonControls_ = LoadSystemLibrary("comctl32.dll");
        using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
        // If the export cannot be found, the controls are left uninitialised without an error.
        const auto init = ProcAddress<InitFunction>(commonControls_.get(), "InitCommonControlsEx");
        if (init) {
            const INITCOMMONCONTROLSEX classes{sizeof classes,
                                               ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
            init(&classes);
        }
    }
    if (!handle_) {
        // Zero-sized, so that only its task-bar button shows.
        const HWND window = CreateTargetWindow(
            *this, L"TApplication", 0,
            WS_POPUP | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
            Utf8ToUtf16(title_), 0, 0, 0, 0, nullptr);
        if (!window) throw Exception("Unable to create the application window");
        handle_.reset(window);
    }
}

void TApplication::Run() {
    if (mainForm_) {
        // SW_SHOWNOACTIVATE leaves activation to the main form shown next.
        if (handle_) ::ShowWindow(handle_.get(), SW_SHOWNOACTIVATE);
        mainForm_->Show();
    }
    MSG msg;
    while (!terminated_) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        // GetMessageW answers 0 for WM_QUIT and -1 on failure, and either ends the loop.
        if (got == 0 || got == -1) break;
        DispatchOne(msg);
    }
    // Handles what is still queued, such as the WM_NULL that Terminate posts.
    ProcessMessages();
}

void TApplication::Terminate() {
    terminated_ = true;
    // OLE is undone here, while the loop may still run its last messages, not when the object is
    // destroyed.
    ole_.reset();
    // Wakes the loop when the request comes from outside a message.
    if (handle_) ::PostMessageW(handle_.get(), WM_NULL, 0, 0);
}

void TApplication::ProcessMessages() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT is removed from the queue but not dispatched, and the draining stops there.
        if (msg.message == WM_QUIT) break;
        DispatchOne(msg);
    }
}

void TApplication::DispatchOne(MSG& msg) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
}

LRESULT TApplication::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            // Closing the task-bar entry closes the main form.
            if (mainForm_) {
                mainForm_->Close();
            } else {
                Terminate();
            }
            return 0;
        case WM_NCDESTROY:
            // The window is already being destroyed, so the handle is released rather than reset,
            // which would destroy it a second time.
            handle_.release();
            break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace platform
