#include "platform/gui/system_library.h"

#include <string>

namespace platform {

UniqueModule LoadSystemLibrary(const wchar_t* name) {
    HMODULE module = ::LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) {
        // Systems without the search flags: the full path in the system folder.
        wchar_t folder[MAX_PATH];
        const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
        if (length > 0 && length < MAX_PATH) {
            const std::wstring path = std::wstring(folder, length) + L"\\" + name;
            module = ::LoadLibraryW(path.c_str());
        }
    }
    return UniqueModule(module);
}

}  // namespace platform
