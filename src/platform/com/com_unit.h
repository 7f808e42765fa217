// The COM unit: COM initialised for the thread that makes it (a single-threaded apartment),
// uninitialised when it goes.
#pragma once

#include <objbase.h>

namespace platform {

class ComUnit {
public:
    ComUnit() : initialized_(SUCCEEDED(::CoInitialize(nullptr))) {}
    ~ComUnit() {
        if (initialized_) ::CoUninitialize();
    }
    ComUnit(const ComUnit&) = delete;
    ComUnit& operator=(const ComUnit&) = delete;

private:
    bool initialized_;
};

}  // namespace platform
