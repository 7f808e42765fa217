#include "platform/core/system_library.h"

#include <string>

namespace platform {

namespace {

// LOAD_LIBRARY_SEARCH_SYSTEM32 is understood where SetDefaultDllDirectories exists.
bool SystemFolderSearchAvailable() {
    return ProcAddress<BOOL(WINAPI*)(DWORD)>(::GetModuleHandleA("kernel32.dll"),
                                             "SetDefaultDllDirectories") != nullptr;
}

}  // namespace

void RestrictDllSearchToSystemFolder() {
    const auto setDefaultDllDirectories = ProcAddress<BOOL(WINAPI*)(DWORD)>(
        ::GetModuleHandleA("kernel32.dll"), "SetDefaultDllDirectories");
    if (setDefaultDllDirectories) setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

UniqueModule LoadSystemLibrary(const char* name) {
    if (SystemFolderSearchAvailable())
        return UniqueModule(::LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    // Older systems: name the file by its full path in the system folder.
    char folder[MAX_PATH + 1] = {};
    const UINT length = ::GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length > MAX_PATH) return nullptr;
    return UniqueModule(::LoadLibraryA((std::string(folder) + "\\" + name).c_str()));
}

}  // namespace platform
