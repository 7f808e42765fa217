#include "platform/net/socket_library.h"

#include <gtest/gtest.h>

#include "platform/core/exception.h"

namespace platform {
namespace {

// Wine cannot start the socket library again once its module has been unloaded, so the tests
// keep it loaded: each test's SocketLibrary can then start and end it as the program does once.
const UniqueModule held(::LoadLibraryA("ws2_32.dll"));

TEST(SocketLibrary, StartsTheLibraryForItsLifetime) {
    EXPECT_EQ(SocketLibrary::Api(), nullptr);
    {
        const SocketLibrary library;
        const SocketApi* api = SocketLibrary::Api();
        ASSERT_NE(api, nullptr);
        // A socket can only be made once WSAStartup has run.
        const UniqueSocket socket(*api, api->socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
        EXPECT_TRUE(socket);
    }
    EXPECT_EQ(SocketLibrary::Api(), nullptr);
}

TEST(SocketLibrary, FailsWithItsMessageWhenTheModuleCannotServe) {
    // A module that is not there, and one that is but lacks the socket functions.
    for (const char* module : {"tarvelo_no_such_module.dll", "kernel32.dll"}) {
        SCOPED_TRACE(module);
        try {
            const SocketLibrary library(module);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& error) {
            EXPECT_STREQ(error.what(), "Error loading Socket interface (ws2_32.dll)!");
        }
        EXPECT_EQ(SocketLibrary::Api(), nullptr);
    }
}

}  // namespace
}  // namespace platform
