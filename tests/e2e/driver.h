// Driving a program's windows from outside, as a person would: start it, find its windows,
// read a box's texts, press buttons, read pixels. Failures throw DriverError.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"

namespace driver {

class DriverError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// How long a wait lasts unless told otherwise.
constexpr DWORD kWaitMs = 15000;

// A started program; killed when the object goes if it is still running.
class Process {
public:
    // Starts `path` (a Windows path, or a Unix path that Wine sees on drive Z:) with the
    // given arguments, each quoted.
    static Process Start(std::string_view path, const std::vector<std::string>& arguments = {});
    Process(Process&& other) noexcept = default;
    Process& operator=(Process&&) = delete;
    ~Process();

    DWORD Id() const { return id_; }
    bool Running() const;
    // The exit code, or nothing when the program is still running after `timeoutMs`.
    std::optional<DWORD> Wait(DWORD timeoutMs = kWaitMs);

private:
    Process(platform::UniqueHandle handle, DWORD id) : handle_(std::move(handle)), id_(id) {}
    platform::UniqueHandle handle_;
    DWORD id_;
};

// "/a/b" -> "Z:\a\b"; other paths as they are, as UTF-16.
std::wstring WindowsPath(std::string_view path);

std::string WindowText(HWND window);  // UTF-8, read with WM_GETTEXT
std::wstring WindowClass(HWND window);

// A visible top-level window of the process with this class (any when null) and caption (any
// when empty), waited for. Throws when none shows within the time.
HWND WaitForWindow(DWORD processId, const wchar_t* className, std::string_view caption = {},
                   DWORD timeoutMs = kWaitMs);
// The process's visible top-level windows of this class (any when null), now.
std::vector<HWND> TopWindows(DWORD processId, const wchar_t* className = nullptr);
// Direct children of `parent` of this class, in z-order.
std::vector<HWND> Children(HWND parent, const wchar_t* className);
// The child of this class with this text; throws when there is none.
HWND Child(HWND parent, const wchar_t* className, std::string_view text);

// A modal box of the process (a dialog window), waited for.
HWND WaitForBox(DWORD processId, DWORD timeoutMs = kWaitMs);
// True once `condition` holds within the time (checked every few milliseconds).
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = kWaitMs);
// True once the window has gone (or been hidden) within the time.
bool WaitGone(HWND window, DWORD timeoutMs = kWaitMs);

// What a box shows.
struct BoxContent {
    std::string caption;
    std::vector<std::string> texts;    // its Static texts (icons left out), UTF-8
    std::vector<std::string> buttons;  // button captions, "&" included, in z-order
    std::string defaultButton;         // the caption of the default push button
    bool icon = false;                 // whether it shows an icon
};
BoxContent ReadBox(HWND box);
// Presses the box's button with this caption (as BM_CLICK does). Throws when it has none.
void PressButton(HWND box, std::string_view caption);
// Sends the key as pressed and released while the box has the focus (Esc, Enter).
void PressKey(HWND box, WORD virtualKey);
// Asks the window to close, as its close box does.
void CloseWithCloseBox(HWND window);

RECT WindowRectOnScreen(HWND window);
RECT ClientRectOnScreen(HWND window);
// A child's rectangle in its parent's client area.
RECT RectInParent(HWND child);

// A window's client area as 0x00RRGGBB pixels, top-down.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> values;
    std::uint32_t At(int x, int y) const { return values.at(std::size_t(y) * width + x); }
};
Pixels CaptureClient(HWND window);

}  // namespace driver
