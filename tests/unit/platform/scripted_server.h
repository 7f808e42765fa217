// A one-connection HTTP server on 127.0.0.1 for tests: it records the request, replies piece by
// piece as a script says, then closes or stays silent until the client closes.
#pragma once

#include "platform/net/socket_library.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// The server side of the loaded socket library, which the client does not need.
struct ServerApi {
    decltype(&::bind) bind;
    decltype(&::listen) listen;
    decltype(&::accept) accept;
    decltype(&::getsockname) getsockname;
    decltype(&::select) select;

    ServerApi() {
        const auto need = [](HMODULE module, const char* name, auto& function) {
            if (!TakeFunction(module, name, function)) throw std::runtime_error(name);
        };
        const HMODULE module = ::GetModuleHandleA("ws2_32.dll");
        need(module, "bind", bind);
        need(module, "listen", listen);
        need(module, "accept", accept);
        need(module, "getsockname", getsockname);
        need(module, "select", select);
    }
};

// A TCP socket bound to a free port of 127.0.0.1; it listens only when asked to. A bound socket
// that does not listen refuses connections to its port.
class LoopbackPort {
public:
    explicit LoopbackPort(bool listen) : socket_(Api(), Api().socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.S_un.S_un_b = {127, 0, 0, 1};
        int size = sizeof address;
        if (server_.bind(socket_.get(), reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            server_.getsockname(socket_.get(), reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
            (listen && server_.listen(socket_.get(), 1) != 0))
            throw std::runtime_error("cannot set up a loopback port: " +
                                     std::to_string(::GetLastError()));
        const auto* port = reinterpret_cast<const unsigned char*>(&address.sin_port);
        port_ = static_cast<std::uint16_t>(port[0] << 8 | port[1]);  // network byte order
    }

    std::uint16_t Port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

protected:
    static const SocketApi& Api() { return *SocketLibrary::Api(); }
    ServerApi server_;
    UniqueSocket socket_;
    std::uint16_t port_ = 0;
};

class ScriptedServer : public LoopbackPort {
public:
    struct Script {
        std::vector<std::string> pieces;  // sent in turn, with `pauseMs` between them
        int pauseMs = 0;
        std::size_t fill = 0;  // then this many 'x' bytes
        bool silent = false;   // then wait for the client to close instead of closing
    };

    explicit ScriptedServer(Script script)
        : LoopbackPort(true), thread_([this, script = std::move(script)] { Serve(script); }) {}
    ~ScriptedServer() {
        if (thread_.joinable()) thread_.join();
    }

    // The bytes received up to the end of the request's head, once the connection is over.
    const std::string& Request() {
        if (thread_.joinable()) thread_.join();
        return request_;
    }

private:
    void Serve(const Script& script) {
        const SocketApi& api = Api();
        fd_set listening{1, {socket_.get()}};
        timeval wait{10, 0};  // no test keeps its server waiting longer than this
        if (server_.select(0, &listening, nullptr, nullptr, &wait) != 1) return;
        const UniqueSocket connection(api, server_.accept(socket_.get(), nullptr, nullptr));
        if (!connection) return;
        const DWORD limit = 10000;
        const BOOL noDelay = TRUE;  // each piece goes out on its own
        api.setsockopt(connection.get(), SOL_SOCKET, SO_RCVTIMEO,
                       reinterpret_cast<const char*>(&limit), sizeof limit);
        api.setsockopt(connection.get(), IPPROTO_TCP, TCP_NODELAY,
                       reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
        char buffer[4096];
        while (request_.find("\r\n\r\n") == std::string::npos) {
            const int count = api.recv(connection.get(), buffer, sizeof buffer, 0);
            if (count <= 0) return;
            request_.append(buffer, static_cast<std::size_t>(count));
        }
        for (std::size_t i = 0; i < script.pieces.size(); ++i) {
            if (i > 0) ::Sleep(static_cast<DWORD>(script.pauseMs));
            if (!Send(connection.get(), script.pieces[i].data(), script.pieces[i].size())) return;
        }
        const std::string block(std::size_t{1} << 16, 'x');
        for (std::size_t left = script.fill; left > 0;) {
            const std::size_t count = std::min(left, block.size());
            if (!Send(connection.get(), block.data(), count)) return;
            left -= count;
        }
        while (script.silent && api.recv(connection.get(), buffer, sizeof buffer, 0) > 0) {
        }
    }

    bool Send(SOCKET connection, const char* data, std::size_t size) {
        return Api().send(connection, data, static_cast<int>(size), 0) == static_cast<int>(size);
    }

    std::string request_;
    std::thread thread_;
};

}  // namespace platform
