// Start-up benchmark: the time from process creation to the "Instalador Tarvelo" window being
// visible, for the installer and for the plain Win32 baseline, runs interleaved; prints the
// medians and their ratio.
//
// startup_timer <runs> <installer.exe> <baseline.exe>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/median.h"
#include "platform/core/handle.h"

namespace {

// Carries the target process into the enumeration callback through its LPARAM and brings the
// matching window back.
struct Search {
    DWORD processId;
    HWND found = nullptr;
};

// Walks the top-level windows and answers the first that belongs to the process, is visible and
// has the caption "Instalador Tarvelo"; null when none does yet. Returning FALSE from the callback
// stops the enumeration at the match.
HWND VisibleWindowOf(DWORD processId) {
    Search search{processId};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t caption[64] = {};
            GetWindowTextW(window, caption, 64);
            if (owner != s->processId || !IsWindowVisible(window) ||
                std::wstring(caption) != L"Instalador Tarvelo")
                return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / frequency.QuadPart;
}

// Milliseconds until the window shows; negative when it never does.
double TimeStartUp(const wchar_t* exe) {
    std::wstring commandLine = L"\"" + std::wstring(exe) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    LARGE_INTEGER start, shown;
    // The clock starts before CreateProcessW, so process creation counts in the measured time.
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(exe, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return -1;
    const platform::UniqueHandle process(info.hProcess), thread(info.hThread);
    HWND window = nullptr;
    // Sleep(0) only yields the rest of the time slice, so the moment the window appears is caught
    // closely; after 200000 polls the window counts as never shown.
    for (int polls = 0; !window && polls < 200000; ++polls) {
        window = VisibleWindowOf(info.dwProcessId);
        if (!window) Sleep(0);
    }
    QueryPerformanceCounter(&shown);
    // Closing the window lets the program end normally; the wait below gives it 10 seconds before
    // it is terminated, so no run leaves a process behind for the next.
    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.get(), 10000) != WAIT_OBJECT_0)
        TerminateProcess(process.get(), 1);
    return window ? Seconds(start, shown) * 1000 : -1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: startup_timer runs installer.exe baseline.exe\n");
        return 2;
    }
    const int runs = std::max(1, _wtoi(argv[1]));
    TimeStartUp(argv[2]);  // warm the caches of both before counting
    TimeStartUp(argv[3]);
    std::vector<double> installer, baseline;
    // Each run times the installer and then the baseline, so drift in system load touches both
    // series alike.
    for (int i = 0; i < runs; ++i) {
        installer.push_back(TimeStartUp(argv[2]));
        baseline.push_back(TimeStartUp(argv[3]));
    }
    // Any negative time voids the whole comparison rather than being left out of the medians.
    if (std::count_if(installer.begin(), installer.end(), [](double t) { return t < 0; }) ||
        std::count_if(baseline.begin(), baseline.end(), [](double t) { return t < 0; })) {
        std::printf("start-up: a window never showed\n");
        return 1;
    }
    const double a = bench::Median(installer), b = bench::Median(baseline);
    std::printf(
        "start-up: installer median %.1f ms vs plain Win32 baseline %.1f ms over %d interleaved "
        "runs each: ratio %.2f (target <= 1.25)\n",
        a, b, runs, a / b);
    return 0;
}
