// Loading a system DLL at run time from the system folder only.
#pragma once

#include "platform/core/handle.h"

namespace platform {

// Loads `name` (such as L"comctl32.dll") from the system folder, never from the program's or
// the current folder; null when it cannot be loaded.
UniqueModule LoadSystemLibrary(const wchar_t* name);

}  // namespace platform
