/*
 * Turns Windows result codes into user-facing text and creates COM objects. CreateComObject takes
 * its EOleSysError message from SysErrorMessage and falls back to "OLE error" with the code in hex
 * when the system has no text.
 */
#include "platform/com/com_object.h"

#include <windows.h>

#include <memory>

#include "platform/core/text.h"
#include "platform/core/wide.h"

namespace platform {
namespace {

// Frees the buffer FormatMessageW allocates under FORMAT_MESSAGE_ALLOCATE_BUFFER, which must be
// released with LocalFree.
struct LocalFreer {
    void operator()(wchar_t* p) const { ::LocalFree(p); }
};

}  // namespace

std::string SysErrorMessage(long code) {
    wchar_t* raw = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&raw), 0, nullptr);
    const std::unique_ptr<wchar_t, LocalFreer> owned(raw);
    // When FormatMessageW finds no text, raw stays null and the view is empty, so the result is an
    // empty string.
    std::wstring_view text(raw ? raw : L"", raw ? length : 0);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
        text.remove_suffix(1);
    return Utf16ToUtf8(text);
}

Microsoft::WRL::ComPtr<IUnknown> CreateComObject(const CLSID& classId) {
    Microsoft::WRL::ComPtr<IUnknown> object;
    const HRESULT result =
        ::CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                           __uuidof(IUnknown), reinterpret_cast<void**>(object.GetAddressOf()));
    if (FAILED(result)) {
        std::string message = SysErrorMessage(result);
        if (message.empty()) {
            // Not every system has a text for every code: name the code instead.
            message = "OLE error " + HexText(static_cast<std::uint32_t>(result), 8);
        }
        throw EOleSysError(message, result);
    }
    return object;
}

}  // namespace platform
