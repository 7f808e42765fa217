/*
 * Every window of the platform's classes uses one window procedure. It finds the MessageTarget
 * through the pointer passed at creation and stored in the window's user data on WM_NCCREATE.
 * RegisterOnce registers a class name the first time CreateTargetWindow uses it, DetachTarget
 * clears the pointer so later messages get default processing, and DefaultGuiFont creates the
 * message font once per process.
 */
#include "platform/gui/window_class.h"

#include "platform/core/handle.h"
#include "platform/gui/exception_report.h"

namespace platform {
namespace {

LRESULT CALLBACK TargetWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE is the first message carrying the creation parameters; any message before it
    // finds no target and gets default handling.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* target = reinterpret_cast<MessageTarget*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    // Cleared before the target handles WM_NCDESTROY, so nothing reaches the object once the
    // window is gone; the local pointer still delivers this last message.
    if (message == WM_NCDESTROY) ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    if (!target) return ::DefWindowProcW(window, message, wParam, lParam);
    try {
        return target->HandleMessage(window, message, wParam, lParam);
    } catch (...) {
        HandleException();
        return 0;
    }
}

void RegisterOnce(const wchar_t* className) {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    // A class already registered in this module is reused as it stands, whatever procedure it has.
    if (::GetClassInfoExW(instance, className, &existing)) return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = TargetWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = ::LoadIconW(instance, L"MAINICON");
    windowClass.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // A system colour index plus one is the class-background convention for a system colour brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className;
    ::RegisterClassExW(&windowClass);
}

}  // namespace

HWND CreateTargetWindow(MessageTarget& target, const wchar_t* className, DWORD exStyle, DWORD style,
                        const std::wstring& text, int x, int y, int width, int height,
                        HWND parent) {
    RegisterOnce(className);
    return ::CreateWindowExW(exStyle, className, text.c_str(), style, x, y, width, height, parent,
                             nullptr, ::GetModuleHandleW(nullptr), &target);
}

void DetachTarget(HWND window) {
    if (window) ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
}

HFONT DefaultGuiFont() {
    // Made on the first call and kept until the program ends; if creation fails it stays null and
    // the stock GUI font is answered instead.
    static const UniqueGdi<HFONT> font = [] {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        HFONT made = nullptr;
        if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
            made = ::CreateFontIndirectW(&metrics.lfMessageFont);
        }
        return UniqueGdi<HFONT>(made);
    }();
    return font ? font.get() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace platform
