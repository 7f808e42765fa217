// Creating a COM object and taking its views, raising the platform's exceptions on failure.
#pragma once

#include <objbase.h>
#include <wrl/client.h>

#include "platform/core/exception.h"

namespace platform {

// The system's message text for a result code, without trailing line breaks or blanks;
// empty when the system has none.
std::string SysErrorMessage(long code);

// Creates an object of the class, in-process or in a local server, and answers its IUnknown.
// Raises EOleSysError with the system's text (or "OLE error XXXXXXXX" when it has none) when
// creation fails.
Microsoft::WRL::ComPtr<IUnknown> CreateComObject(const CLSID& classId);

// Takes the object's view as interface I. Raises EInvalidCast "Invalid type cast" when the
// object answers anything but success.
template <class I>
Microsoft::WRL::ComPtr<I> View(const Microsoft::WRL::ComPtr<IUnknown>& object) {
    Microsoft::WRL::ComPtr<I> view;
    if (!object || object.As(&view) != S_OK || !view) throw EInvalidCast("Invalid type cast");
    return view;
}

}  // namespace platform
