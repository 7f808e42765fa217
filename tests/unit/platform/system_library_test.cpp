#include "platform/core/system_library.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

std::string ModuleFolder(HMODULE module) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(module, path, MAX_PATH);
    std::string text(path);
    return text.substr(0, text.find_last_of('\\'));
}

TEST(SystemLibrary, LoadsFromTheSystemFolderAndFrees) {
    RestrictDllSearchToSystemFolder();
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    {
        const UniqueModule module = LoadSystemLibrary("ws2_32.dll");
        ASSERT_TRUE(module);
        EXPECT_EQ(_stricmp(ModuleFolder(module.get()).c_str(), system), 0);
        EXPECT_TRUE(ProcAddress<FARPROC>(module.get(), "WSAStartup"));
        EXPECT_FALSE(ProcAddress<FARPROC>(module.get(), "NoSuchExport"));
    }
    EXPECT_FALSE(LoadSystemLibrary("no-such-library-here.dll"));
}

}  // namespace
}  // namespace platform
