// Loading DLLs only from the Windows system folder, never from beside the exe or the current
// folder, where anyone who can write to a download folder could plant one.
#pragma once

#include "platform/core/handle.h"

namespace platform {

// Restricts the process's DLL search to the system folder, where Windows offers that
// (SetDefaultDllDirectories, looked up at run time so that older systems still start).
void RestrictDllSearchToSystemFolder();

// Loads the named DLL from the system folder; null when it cannot be loaded.
UniqueModule LoadSystemLibrary(const char* name);

// The named export of a module as a function pointer of type F; null when absent.
template <class F>
F ProcAddress(HMODULE module, const char* name) {
    // Through the generic function pointer type, which converts to any other without warning.
    return module
               ? reinterpret_cast<F>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)))
               : nullptr;
}

}  // namespace platform
