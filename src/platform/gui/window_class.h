// The platform's own window classes: each window delivers its messages to a C++ object, and no
// exception ever unwinds through the system's frames.
#pragma once

#include <windows.h>

#include <string>

namespace platform {

// The object behind a window of one of the platform's classes.
class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    // Handles one message of `window`. An exception leaving it is caught by the delivery and
    // given to the default exception report; the message then answers 0.
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// Creates a window of the platform class `className` (registered on first use, with the
// window's background brush and the application icon MAINICON when the executable has one),
// whose messages go to `target` until it is destroyed or detached.
HWND CreateTargetWindow(MessageTarget& target, const wchar_t* className, DWORD exStyle, DWORD style,
                        const std::wstring& text, int x, int y, int width, int height, HWND parent);

// Stops delivering to the window's object: used before the object goes away.
void DetachTarget(HWND window);

// The font the platform's controls and boxes use: the system's message font.
HFONT DefaultGuiFont();

}  // namespace platform
