// COM and OLE initialised for the thread that makes them (a single-threaded apartment), and
// uninitialised when they go.
#pragma once

#include <objbase.h>
#include <ole2.h>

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

// OLE for the thread, as the application object holds it from Initialize until Terminate.
class OleUnit {
public:
    OleUnit() : initialized_(SUCCEEDED(::OleInitialize(nullptr))) {}
    ~OleUnit() {
        if (initialized_) ::OleUninitialize();
    }
    OleUnit(const OleUnit&) = delete;
    OleUnit& operator=(const OleUnit&) = delete;

private:
    bool initialized_;
};

}  // namespace platform
