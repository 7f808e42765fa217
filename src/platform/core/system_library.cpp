#include "platform/core/system_library.h"

#include <string>

namespace platform {

namespace {

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

// Null on systems without it; where it exists, LOAD_LIBRARY_SEARCH_SYSTEM32 is understood.
SetDefaultDllDirectoriesFunction FindSetDefaultDllDirectories() {
    return ProcAddress<SetDefaultDllDirectoriesFunction>(::GetModuleHandleA("kernel32.dll"),
                                                         "SetDefaultDllDirectories");
}

}  // namespace

void RestrictDllSearchToSystemFolder() {
    if (const auto restrict = FindSetDefaultDllDirectories())
        restrict(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

UniqueModule LoadSystemLibrary(const char* name) {
    if (FindSetDefaultDllDirectories())
        return UniqueModule(::LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    // Older systems: name the file by its full path in the system folder.
    char folder[MAX_PATH + 1] = {};
    const UINT length = ::GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length > MAX_PATH) return nullptr;
    return UniqueModule(::LoadLibraryA((std::string(folder) + "\\" + name).c_str()));
}

}  // namespace platform
