#include "platform/net/http_send.h"

#include <memory>
#include <new>
#include <optional>
#include <string>

#include "platform/core/text.h"
#include "platform/net/http_reply.h"
#include "platform/net/http_request.h"
#include "platform/net/socket_library.h"
#include "platform/net/url.h"

namespace platform {
namespace {

using Result = HttpReplyParser::Result;

struct AddressListFreer {
    decltype(&::freeaddrinfo) free;
    void operator()(addrinfo* list) const { free(list); }
};

// A socket connected to the first address the host resolves to; empty when that fails.
UniqueSocket Connect(const SocketApi& api, const Url& url) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    if (api.getaddrinfo(url.host.c_str(), DecimalText(url.port).c_str(), &hints, &found) != 0)
        return {};
    const std::unique_ptr<addrinfo, AddressListFreer> list(found, {api.freeaddrinfo});
    if (!found) return {};
    UniqueSocket socket(api, api.socket(found->ai_family, found->ai_socktype, found->ai_protocol));
    if (!socket ||
        api.connect(socket.get(), found->ai_addr, static_cast<int>(found->ai_addrlen)) != 0)
        return {};
    return socket;
}

bool SendAll(const SocketApi& api, SOCKET socket, const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        const int count =
            api.send(socket, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
        if (count <= 0) return false;
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

// Feeds the parser with what arrives until the reply is complete or fails; each wait for bytes
// ends with a failure after `timeout` milliseconds.
bool Receive(const SocketApi& api, SOCKET socket, int timeout, HttpReplyParser& parser) {
    if (timeout > 0) {
        const DWORD limit = static_cast<DWORD>(timeout);
        api.setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&limit),
                       sizeof limit);
    }
    constexpr int kBufferSize = 64 << 10;
    const std::unique_ptr<char[]> buffer(new char[kBufferSize]);
    Result result = Result::NeedMore;
    while (result == Result::NeedMore) {
        const int count = api.recv(socket, buffer.get(), kBufferSize, 0);
        if (count < 0) return false;  // an error, or no bytes within the time limit
        result =
            count == 0 ? parser.End() : parser.Feed(buffer.get(), static_cast<std::size_t>(count));
    }
    return result == Result::Done;
}

}  // namespace

bool THTTPSend::HTTPMethod(const std::string& method, const std::string& url) {
    Document.Clear();
    Headers.clear();
    ResultCode = 0;
    const SocketApi* api = SocketLibrary::Api();
    bool complete = false;
    HttpReplyParser parser(Document, kMaxBodySize, method == "HEAD");
    try {
        const std::optional<Url> parts = SplitUrl(url);
        if (!api || !parts) return false;
        const UniqueSocket socket = Connect(*api, *parts);
        complete = socket && SendAll(*api, socket.get(), BuildHttpRequest(method, *parts)) &&
                   Receive(*api, socket.get(), Timeout, parser);
        Headers = parser.Headers();
    } catch (const std::bad_alloc&) {
        complete = false;
    }
    ResultCode = parser.StatusCode();
    if (!complete) Document.Clear();  // what was read of an incomplete reply is given back
    return complete;
}

}  // namespace platform
