// Start-up baseline: the installer's window (tool window, sizeable frame, 320 x 152 client at
// 520,196, one "Instalar" button) made with plain Win32 calls and nothing else.
#include <windows.h>

namespace {

// Only WM_DESTROY is handled: it posts WM_QUIT so the GetMessageW loop below ends, which means
// closing the window ends the process.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // The system colour index plus one, as a class background brush expects, gives the dialog-face
    // colour.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"BaselineWindow";
    RegisterClassW(&windowClass);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    RECT frame{0, 0, 320, 152};
    // Grows the 320 x 152 rectangle to the outer size for this style and tool-window frame, so the
    // client area gets those dimensions.
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_TOOLWINDOW);
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, L"BaselineWindow", L"Instalador Tarvelo", style,
                                  520, 196, frame.right - frame.left, frame.bottom - frame.top,
                                  nullptr, nullptr, instance, nullptr);
    CreateWindowExW(0, L"Button", L"Instalar", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 120, 104, 75, 25,
                    window, nullptr, instance, nullptr);
    ShowWindow(window, show);
    MSG message;
    // GetMessageW returns 0 on WM_QUIT and -1 on error; either ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
