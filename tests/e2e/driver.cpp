/*
 * Starts programs and works their windows from outside with plain Win32 calls. Process owns the
 * started program's handle and kills it on destruction if it still runs. The free functions find
 * windows by process id, class and text, read them with window messages, and post clicks, keys and
 * close commands without waiting for them to be handled. The window waits go through Poll, which
 * retries a finder every 50 ms until it answers or time runs out; WaitForWindow and WaitForBox
 * turn a timeout into DriverError, while WaitUntil and WaitGone return false. CaptureClient reads
 * the screen itself, so it also sees whatever covers the window.
 */
#include "driver.h"

#include <memory>

#include "platform/core/wide.h"

namespace driver {
namespace {

constexpr DWORD kPollMs = 50;

// Polls `found` until it answers something (a window, true) or the time is up, and answers
// its last answer.
template <class Find>
auto Poll(Find found, DWORD timeoutMs) -> decltype(found()) {
    // The finder runs before the deadline is checked, so it is tried at least once even with a
    // zero timeout; on timeout the answer is value-initialised: nullptr for a window, false for a
    // bool.
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    for (;;) {
        if (auto answer = found()) return answer;
        if (::GetTickCount64() >= end) return {};
        ::Sleep(kPollMs);
    }
}

struct DcReleaser {
    void operator()(HDC dc) const { ::ReleaseDC(nullptr, dc); }
};

}  // namespace

Process Process::Start(std::string_view path, const std::vector<std::string>& arguments) {
    const std::wstring program = WindowsPath(path);
    std::wstring commandLine = L"\"" + program + L"\"";
    for (const std::string& argument : arguments)
        commandLine += L" \"" + platform::Utf8ToUtf16(argument) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // The command line goes through data() because CreateProcessW may write into that buffer,
    // which a const string would not allow.
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &info)) {
        throw DriverError("cannot start " + std::string(path) + " (error " +
                          std::to_string(::GetLastError()) + ")");
    }
    // The primary thread's handle is not needed; owning it here only closes it on return, while
    // the process handle moves into the Process.
    const platform::UniqueHandle thread(info.hThread);
    return Process(platform::UniqueHandle(info.hProcess), info.dwProcessId);
}

// A still running program is terminated with exit code 1 and given up to kWaitMs to end, so a
// failed test leaves no program behind.
Process::~Process() {
    if (handle_ && Running()) {
        ::TerminateProcess(handle_.get(), 1);
        ::WaitForSingleObject(handle_.get(), kWaitMs);
    }
}

bool Process::Running() const { return ::WaitForSingleObject(handle_.get(), 0) == WAIT_TIMEOUT; }

std::optional<DWORD> Process::Wait(DWORD timeoutMs) {
    // A timeout or a failed wait both give nullopt; only a signalled handle has its exit code
    // read.
    if (::WaitForSingleObject(handle_.get(), timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    ::GetExitCodeProcess(handle_.get(), &code);
    return code;
}

std::wstring WindowsPath(std::string_view path) {
    std::wstring out = platform::Utf8ToUtf16(path);
    if (!out.empty() && out[0] == L'/') {
        for (wchar_t& c : out) {
            if (c == L'/') c = L'\\';
        }
        out = L"Z:" + out;
    }
    return out;
}

std::string WindowText(HWND window) {
    const LRESULT length = ::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    // The extra character holds the null that WM_GETTEXT writes; its returned count excludes that
    // null, so the resize drops it and also trims the string if the text shrank between the two
    // messages.
    std::wstring text(std::size_t(length) + 1, L'\0');
    const LRESULT copied =
        ::SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::size_t(copied));
    return platform::Utf16ToUtf8(text);
}

std::wstring WindowClass(HWND window) {
    wchar_t name[256];
    const int length = ::GetClassNameW(window, name, 256);
    return std::wstring(name, length > 0 ? length : 0);
}

std::vector<HWND> TopWindows(DWORD processId, const wchar_t* className) {
    std::vector<HWND> found;
    HWND window = nullptr;
    // With a null parent FindWindowExW walks top-level windows in z-order from just after the
    // previous match; windows of other processes and hidden ones are dropped.
    while ((window = ::FindWindowExW(nullptr, window, className, nullptr)) != nullptr) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == processId && ::IsWindowVisible(window)) found.push_back(window);
    }
    return found;
}

HWND WaitForWindow(DWORD processId, const wchar_t* className, std::string_view caption,
                   DWORD timeoutMs) {
    const HWND window = Poll(
        [&]() -> HWND {
            for (const HWND candidate : TopWindows(processId, className)) {
                if (caption.empty() || WindowText(candidate) == caption) return candidate;
            }
            return nullptr;
        },
        timeoutMs);
    if (!window) throw DriverError("no window \"" + std::string(caption) + "\" appeared");
    return window;
}

std::vector<HWND> Children(HWND parent, const wchar_t* className) {
    std::vector<HWND> found;
    HWND child = nullptr;
    while ((child = ::FindWindowExW(parent, child, className, nullptr)) != nullptr) {
        found.push_back(child);
    }
    return found;
}

HWND Child(HWND parent, const wchar_t* className, std::string_view text) {
    for (const HWND child : Children(parent, className)) {
        // The first child in z-order whose text matches exactly wins; captions keep their '&'
        // marks, so "OK" does not match "&OK".
        if (WindowText(child) == text) return child;
    }
    throw DriverError("no control \"" + std::string(text) + "\"");
}

HWND WaitForBox(DWORD processId, DWORD timeoutMs) {
    const HWND box = Poll(
        [&]() -> HWND {
            // #32770 is the system dialog class used by message boxes; with several visible, the
            // topmost in z-order is taken.
            const std::vector<HWND> boxes = TopWindows(processId, L"#32770");
            return boxes.empty() ? nullptr : boxes.front();
        },
        timeoutMs);
    if (!box) throw DriverError("no box appeared");
    return box;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    return Poll(condition, timeoutMs);
}

bool WaitGone(HWND window, DWORD timeoutMs) {
    return Poll([&] { return !::IsWindow(window) || !::IsWindowVisible(window); }, timeoutMs);
}

BoxContent ReadBox(HWND box) {
    BoxContent content;
    content.caption = WindowText(box);
    for (const HWND text : Children(box, L"Static")) {
        const LONG_PTR style = ::GetWindowLongPtrW(text, GWL_STYLE);
        // A static of type SS_ICON only sets icon; every other static, whatever its type, adds its
        // text.
        if ((style & SS_TYPEMASK) == SS_ICON) {
            content.icon = true;
        } else {
            content.texts.push_back(WindowText(text));
        }
    }
    for (const HWND button : Children(box, L"Button")) {
        const std::string caption = WindowText(button);
        content.buttons.push_back(caption);
        // With no BS_DEFPUSHBUTTON button defaultButton stays empty; with several, the last in
        // z-order wins.
        if ((::GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            content.defaultButton = caption;
        }
    }
    return content;
}

void PressButton(HWND box, std::string_view caption) {
    ::PostMessageW(Child(box, L"Button", caption), BM_CLICK, 0, 0);
}

void PressKey(HWND box, WORD virtualKey) {
    DWORD threadId = ::GetWindowThreadProcessId(box, nullptr);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    HWND target = box;
    // Keys go to the focused control of the box's thread when GetGUIThreadInfo reports one, else
    // to the box; the key-up lParam sets repeat count 1 plus the previous-state and transition
    // bits, as a real release does.
    if (::GetGUIThreadInfo(threadId, &thread) && thread.hwndFocus) target = thread.hwndFocus;
    ::PostMessageW(target, WM_KEYDOWN, virtualKey, 1);
    ::PostMessageW(target, WM_KEYUP, virtualKey, 0xC0000001);
}

// The default window procedure turns SC_CLOSE into WM_CLOSE, so the window takes the same path as
// a click on its close box.
void CloseWithCloseBox(HWND window) { ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

RECT WindowRectOnScreen(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

RECT ClientRectOnScreen(HWND window) {
    RECT rect{};
    ::GetClientRect(window, &rect);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT RectInParent(HWND child) {
    RECT rect = WindowRectOnScreen(child);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

Pixels CaptureClient(HWND window) {
    const RECT client = ClientRectOnScreen(window);
    Pixels pixels;
    pixels.width = client.right - client.left;
    pixels.height = client.bottom - client.top;
    if (pixels.width <= 0 || pixels.height <= 0) throw DriverError("window has no client area");
    const std::unique_ptr<std::remove_pointer_t<HDC>, DcReleaser> screen(::GetDC(nullptr));
    const platform::UniqueMemoryDc memory(::CreateCompatibleDC(screen.get()));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.width;
    // A negative height makes the DIB top-down, so row 0 is the top row and At(x, y) indexes rows
    // in screen order.
    info.bmiHeader.biHeight = -pixels.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const platform::UniqueGdi<HBITMAP> bitmap(
        ::CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) throw DriverError("cannot make a bitmap");
    // The DIB is selected back out before any throw and before the DC and bitmap are destroyed, so
    // neither is deleted while selected.
    const HGDIOBJ previous = ::SelectObject(memory.get(), bitmap.get());
    const BOOL copied = ::BitBlt(memory.get(), 0, 0, pixels.width, pixels.height, screen.get(),
                                 client.left, client.top, SRCCOPY);
    ::SelectObject(memory.get(), previous);
    if (!copied) throw DriverError("cannot read the screen");
    const auto* values = static_cast<const std::uint32_t*>(bits);
    pixels.values.assign(values, values + std::size_t(pixels.width) * pixels.height);
    // 32-bit BI_RGB pixels read as little-endian words are 0xXXRRGGBB with an unused top byte;
    // clearing it lets them compare with plain 0x00RRGGBB constants.
    for (std::uint32_t& value : pixels.values) value &= 0x00FFFFFF;
    return pixels;
}

}  // namespace driver
