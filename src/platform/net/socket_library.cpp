#include "platform/net/socket_library.h"

#include "platform/core/exception.h"
#include "platform/core/system_library.h"

namespace platform {
namespace {

const SocketApi* current = nullptr;

bool TakeAll(HMODULE module, SocketApi& api) {
    return TakeFunction(module, "WSAStartup", api.WSAStartup) &&
           TakeFunction(module, "WSACleanup", api.WSACleanup) &&
           TakeFunction(module, "getaddrinfo", api.getaddrinfo) &&
           TakeFunction(module, "freeaddrinfo", api.freeaddrinfo) &&
           TakeFunction(module, "socket", api.socket) &&
           TakeFunction(module, "connect", api.connect) &&
           TakeFunction(module, "setsockopt", api.setsockopt) &&
           TakeFunction(module, "send", api.send) && TakeFunction(module, "recv", api.recv) &&
           TakeFunction(module, "closesocket", api.closesocket);
}

}  // namespace

SocketLibrary::SocketLibrary(const char* moduleName)
    : module_(LoadSystemLibrary(moduleName)), previous_(current) {
    if (!module_ || !TakeAll(module_.get(), api_))
        throw Exception("Error loading Socket interface (ws2_32.dll)!");
    WSADATA data;
    api_.WSAStartup(MAKEWORD(2, 2), &data);
    current = &api_;
}

SocketLibrary::~SocketLibrary() {
    current = previous_;
    api_.WSACleanup();
}  // the module is freed after this, by its owner

const SocketApi* SocketLibrary::Api() { return current; }

}  // namespace platform
