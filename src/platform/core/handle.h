// RAII owners for Windows handles and shell allocations: clean-up is never written by hand.
#pragma once

#include <windows.h>
#include <objbase.h>

#include <memory>
#include <type_traits>

namespace platform {

struct HandleCloser {
    void operator()(HANDLE h) const { ::CloseHandle(h); }
};
// A kernel handle; null when empty (convert INVALID_HANDLE_VALUE with FileHandle()).
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// Takes ownership of a CreateFile result, which signals failure with INVALID_HANDLE_VALUE.
inline UniqueHandle FileHandle(HANDLE h) {
    return UniqueHandle(h == INVALID_HANDLE_VALUE ? nullptr : h);
}

struct ModuleFreer {
    void operator()(HMODULE m) const { ::FreeLibrary(m); }
};
using UniqueModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFreer>;

struct WindowDestroyer {
    void operator()(HWND w) const { ::DestroyWindow(w); }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

struct GdiObjectDeleter {
    void operator()(HGDIOBJ o) const { ::DeleteObject(o); }
};
template <class T>
using UniqueGdi = std::unique_ptr<std::remove_pointer_t<T>, GdiObjectDeleter>;

struct DcDeleter {
    void operator()(HDC dc) const { ::DeleteDC(dc); }
};
using UniqueMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

// Memory from the shell's (COM) task allocator, such as an item-ID list.
struct TaskMemFreer {
    void operator()(void* p) const { ::CoTaskMemFree(p); }
};
template <class T>
using UniqueTaskMem = std::unique_ptr<T, TaskMemFreer>;

}  // namespace platform
