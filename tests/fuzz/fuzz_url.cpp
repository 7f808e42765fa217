// Splits each input as an address: what is accepted must make a well-formed request, and
// writing its parts back as an address must split to the same parts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/net/http_request.h"
#include "platform/net/url.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<platform::Url> url = platform::SplitUrl(text);
    if (!url) return 0;
    if (url->host.empty() || url->port == 0 || url->path.empty() || url->path[0] != '/' ||
        url->path.find_first_of(" \r\n#") != std::string::npos ||
        url->host.find_first_of(" \r\n/?#@[]") != std::string::npos)
        __builtin_trap();
    const std::string request = platform::BuildHttpRequest("GET", *url);
    if (request.find("\r\n") != 4 + url->path.size() + 9) __builtin_trap();  // one request line
    const std::optional<platform::Url> again =
        platform::SplitUrl("http://" + platform::HostHeaderValue(*url) + url->path);
    if (!again || again->host != url->host || again->port != url->port || again->path != url->path)
        __builtin_trap();
    return 0;
}
