// The Windows socket library, loaded from the system folder at run time, and its socket owner.
#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include "platform/core/handle.h"
#include "platform/core/system_library.h"

namespace platform {

// The socket functions this program calls, taken from the loaded module.
struct SocketApi {
    decltype(&::WSAStartup) WSAStartup;
    decltype(&::WSACleanup) WSACleanup;
    decltype(&::getaddrinfo) getaddrinfo;
    decltype(&::freeaddrinfo) freeaddrinfo;
    decltype(&::socket) socket;
    decltype(&::connect) connect;
    decltype(&::setsockopt) setsockopt;
    decltype(&::send) send;
    decltype(&::recv) recv;
    decltype(&::closesocket) closesocket;
};

// Loads "ws2_32.dll" from the system folder, takes its functions and calls WSAStartup for
// version 2.2 (its result is not examined); the destructor calls WSACleanup and frees the
// module. While it lives, SocketLibrary::Api() answers its functions. Construct one at start-up,
// before any HTTP request, and keep it until the end.
class SocketLibrary {
public:
    // Throws Exception "Error loading Socket interface (ws2_32.dll)!" when the module or one of
    // its functions cannot be had.
    SocketLibrary() : SocketLibrary("ws2_32.dll") {}
    // The same with another module name (tests use one that fails).
    explicit SocketLibrary(const char* moduleName);
    ~SocketLibrary();
    SocketLibrary(const SocketLibrary&) = delete;
    SocketLibrary& operator=(const SocketLibrary&) = delete;

    // The functions of the library loaded now; null when none is.
    static const SocketApi* Api();

private:
    UniqueModule module_;
    SocketApi api_{};
    const SocketApi* previous_;
};

// Sets `function` to the export `name` of `module`, null when there is none; true when found.
template <class Function>
bool TakeFunction(HMODULE module, const char* name, Function& function) {
    function = ProcAddress<Function>(module, name);
    return function != nullptr;
}

// Owns one socket of the loaded library and closes it.
class UniqueSocket {
public:
    UniqueSocket() = default;
    UniqueSocket(const SocketApi& api, SOCKET socket) : close_(api.closesocket), socket_(socket) {}
    UniqueSocket(UniqueSocket&& other) noexcept : close_(other.close_), socket_(other.release()) {}
    UniqueSocket& operator=(UniqueSocket&&) = delete;
    ~UniqueSocket() {
        if (socket_ != INVALID_SOCKET) close_(socket_);
    }

    SOCKET get() const { return socket_; }
    explicit operator bool() const { return socket_ != INVALID_SOCKET; }
    SOCKET release() {
        const SOCKET socket = socket_;
        socket_ = INVALID_SOCKET;
        return socket;
    }

private:
    decltype(&::closesocket) close_ = nullptr;
    SOCKET socket_ = INVALID_SOCKET;
};

}  // namespace platform
