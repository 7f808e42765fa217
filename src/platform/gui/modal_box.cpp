/*
 * ShowModalBox builds an in-memory dialog template without controls and disables the thread's
 * other visible, enabled windows. It then runs the dialog, passing a BoxState through the init
 * parameter. On WM_INITDIALOG the state is stored in the dialog's user slot, and BuildBox measures
 * the text and captions in the default GUI font, asks LayOutBox for positions, creates the
 * children and centres the window on the work area. Clicks, Esc, the close box and any exception
 * in the procedure end the dialog through EndBox, which re-enables the other windows first;
 * OtherWindowsDisabled's destructor then restores activation and focus.
 */
#include "platform/gui/modal_box.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/text.h"
#include "platform/core/wide.h"
#include "platform/gui/box_layout.h"
#include "platform/gui/window_class.h"

namespace platform {
namespace {

constexpr int kTextId = 100;
constexpr int kIconId = 101;
constexpr DWORD kBoxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// Every visible, enabled window of this thread is disabled while a box is up.
class OtherWindowsDisabled {
public:
    // The active window and focus are captured before anything is disabled, so the destructor
    // restores the state from before the box.
    OtherWindowsDisabled() : active_(::GetActiveWindow()), focus_(::GetFocus()) {
        ::EnumThreadWindows(::GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(this));
        // Collected first and disabled afterwards, so only windows that were enabled are enabled
        // again later; windows already disabled stay so.
        for (const HWND window : disabled_) ::EnableWindow(window, FALSE);
    }
    ~OtherWindowsDisabled() {
        EnableAgain();
        // IsWindow skips windows destroyed while the box was up.
        if (active_ && ::IsWindow(active_)) ::SetActiveWindow(active_);
        if (focus_ && ::IsWindow(focus_)) ::SetFocus(focus_);
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

    HWND Active() const { return active_; }

    // Done before the box goes, so that the system can hand the activation back at once.
    void EnableAgain() {
        for (const HWND window : disabled_) {
            if (::IsWindow(window)) ::EnableWindow(window, TRUE);
        }
        // Clearing makes the second call, from the destructor after EndBox, do nothing.
        disabled_.clear();
    }

private:
    static BOOL CALLBACK Collect(HWND window, LPARAM self) {
        if (::IsWindowVisible(window) && ::IsWindowEnabled(window)) {
            reinterpret_cast<OtherWindowsDisabled*>(self)->disabled_.push_back(window);
        }
        // TRUE continues the enumeration through every top-level window of the thread.
        return TRUE;
    }

    HWND active_;
    HWND focus_;
    std::vector<HWND> disabled_;
};

struct BoxState {
    std::wstring caption;
    std::wstring text;
    bool errorIcon;
    // Refers to the caller's buttons, which ShowModalBox keeps alive for the whole dialog.
    std::span<const BoxButton> buttons;
    OtherWindowsDisabled* disabled;
};

// A dialog template without controls: they are made and laid out when the box starts.
struct EmptyTemplate {
    // The three words after the header stay zero: no menu, the default dialog class and an empty
    // title, which BuildBox sets afterwards.
    DLGTEMPLATE dialog;
    WORD menu;
    WORD windowClass;
    WORD title;
};

struct DcReleaser {
    HWND window;
    void operator()(HDC dc) const { ::ReleaseDC(window, dc); }
};

BoxSize TextExtent(HDC dc, const std::wstring& text, UINT format, int maxWidth) {
    RECT rect{0, 0, maxWidth, 0};
    // An empty text is measured as one space, so the box still reserves one line's height.
    const std::wstring measured = text.empty() ? L" " : text;
    ::DrawTextW(dc, measured.c_str(), static_cast<int>(measured.size()), &rect,
                format | DT_CALCRECT);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

HWND MakeChild(HWND dialog, const wchar_t* className, const std::wstring& text, DWORD style, int id,
               const BoxRect& rect) {
    const HWND child = ::CreateWindowExW(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                                         rect.left, rect.top, rect.Width(), rect.Height(), dialog,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                         ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultGuiFont()), FALSE);
    return child;
}

void BuildBox(HWND dialog, const BoxState& state) {
    ::SetWindowTextW(dialog, state.caption.c_str());
    RECT workArea;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    // Text wraps at two thirds of the work area's width, but never below 200 pixels; a
    // 1920-pixel-wide area gives 1280.
    const int maxTextWidth = std::max<int>((workArea.right - workArea.left) * 2 / 3, 200);

    std::vector<std::wstring> captions;
    for (const BoxButton& button : state.buttons) captions.push_back(Utf8ToUtf16(button.caption));

    BoxParts parts;
    parts.buttonCount = static_cast<int>(captions.size());
    {
        // The device context is released at the end of this block even if measuring throws.
        const std::unique_ptr<std::remove_pointer_t<HDC>, DcReleaser> dc(::GetDC(dialog),
                                                                         DcReleaser{dialog});
        const HGDIOBJ previous = ::SelectObject(dc.get(), DefaultGuiFont());
        parts.text = TextExtent(dc.get(), state.text, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS,
                                maxTextWidth);
        for (const std::wstring& caption : captions) {
            const BoxSize extent = TextExtent(dc.get(), caption, DT_SINGLELINE, maxTextWidth);
            // Every button gets the widest and tallest caption's size, so the row is uniform.
            parts.button.cx = std::max(parts.button.cx, extent.cx);
            parts.button.cy = std::max(parts.button.cy, extent.cy);
        }
        ::SelectObject(dc.get(), previous);
    }
    if (state.errorIcon) {
        parts.icon = {::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON)};
    }
    const BoxLayout layout = LayOutBox(parts);

    if (state.errorIcon) {
        const HWND icon = MakeChild(dialog, L"STATIC", L"", SS_ICON, kIconId, layout.icon);
        ::SendMessageW(icon, STM_SETICON,
                       reinterpret_cast<WPARAM>(::LoadIconW(nullptr, MAKEINTRESOURCEW(32513))), 0);
    }
    MakeChild(dialog, L"STATIC", state.text, SS_LEFT | SS_NOPREFIX, kTextId, layout.text);
    HWND defaultButton = nullptr;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const bool first = i == 0;
        const HWND button =
            MakeChild(dialog, L"BUTTON", captions[i],
                      WS_TABSTOP | (first ? BS_DEFPUSHBUTTON | WS_GROUP : BS_PUSHBUTTON),
                      state.buttons[i].result, layout.buttons[i]);
        if (first) defaultButton = button;
    }
    // Makes Enter answer the first button's result.
    if (!state.buttons.empty()) ::SendMessageW(dialog, DM_SETDEFID, state.buttons[0].result, 0);

    RECT outer{0, 0, layout.client.cx, layout.client.cy};
    ::AdjustWindowRectEx(&outer, static_cast<DWORD>(::GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    // Centred on the work area: a 1920 by 1040 area at the origin and a 400 by 200 window give a
    // top-left of 760, 420.
    const int left = workArea.left + (workArea.right - workArea.left - width) / 2;
    const int top = workArea.top + (workArea.bottom - workArea.top - height) / 2;
    ::SetWindowPos(dialog, HWND_TOP, left, top, width, height, SWP_NOACTIVATE);
    // WM_INITDIALOG returns FALSE after this, so the system keeps this focus instead of choosing
    // its own.
    if (defaultButton) ::SetFocus(defaultButton);
}

bool IsBoxButton(const BoxState& state, int id) {
    return std::any_of(state.buttons.begin(), state.buttons.end(),
                       [id](const BoxButton& button) { return button.result == id; });
}

void EndBox(HWND dialog, int result) {
    if (const auto* state =
            reinterpret_cast<const BoxState*>(::GetWindowLongPtrW(dialog, DWLP_USER))) {
        state->disabled->EnableAgain();
    }
    ::EndDialog(dialog, result);
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        switch (message) {
            case WM_INITDIALOG:
                ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
                BuildBox(dialog, *reinterpret_cast<const BoxState*>(lParam));
                return FALSE;  // the focus is set
            case WM_COMMAND: {
                const auto* state =
                    reinterpret_cast<const BoxState*>(::GetWindowLongPtrW(dialog, DWLP_USER));
                const int id = LOWORD(wParam);
                // Only clicks count, and only for IDCANCEL, which Esc sends, or an id one of the
                // buttons carries; other commands get default dialog handling.
                if (HIWORD(wParam) == BN_CLICKED && state &&
                    (id == IDCANCEL || IsBoxButton(*state, id))) {
                    EndBox(dialog, id);
                    return TRUE;
                }
                break;
            }
            case WM_CLOSE:
                EndBox(dialog, IDCANCEL);
                return TRUE;
        }
    } catch (...) {
        EndBox(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int ShowModalBox(const std::string& caption, const std::string& text, bool errorIcon,
                 std::span<const BoxButton> buttons) {
    OtherWindowsDisabled disabled;
    const BoxState state{Utf8ToUtf16(caption), Utf8ToUtf16(NormalizeLineBreaks(text)), errorIcon,
                         buttons, &disabled};
    // DLGTEMPLATE must start on a DWORD boundary, and the zero initialisation supplies the empty
    // trailing words.
    alignas(4) EmptyTemplate box{};
    box.dialog.style = kBoxStyle;
    // Owned by the window that was active, so that it stays above it.
    DWORD process = 0;
    HWND owner = disabled.Active();
    if (owner) ::GetWindowThreadProcessId(owner, &process);
    // An active window of another process is not used as owner; the box then has none.
    if (process != ::GetCurrentProcessId()) owner = nullptr;
    const INT_PTR result =
        ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), &box.dialog, owner, &BoxProc,
                                  reinterpret_cast<LPARAM>(&state));
    // DialogBoxIndirectParamW answers 0 or -1 when it fails; any non-positive result comes back as
    // IDCANCEL.
    return result > 0 ? static_cast<int>(result) : IDCANCEL;
}

}  // namespace platform
