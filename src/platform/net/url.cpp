#include "platform/net/url.h"

#include "platform/core/text.h"

namespace platform {
namespace {

bool IsSafe(std::string_view text) {
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Empty text means the default port; otherwise one to five digits naming 1..65535.
std::optional<std::uint16_t> ParsePort(std::string_view text) {
    if (text.empty()) return 80;
    if (text.size() > 5) return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<Url> SplitUrl(std::string_view url) {
    constexpr std::string_view scheme = "http://";
    if (!IsSafe(url) || !StartsWithNoCase(url, scheme)) return std::nullopt;
    url.remove_prefix(scheme.size());
    url = url.substr(0, url.find('#'));

    const std::size_t authorityEnd = url.find_first_of("/?");
    std::string_view authority = url.substr(0, authorityEnd);
    const std::string_view rest =
        authorityEnd == std::string_view::npos ? std::string_view() : url.substr(authorityEnd);

    std::string_view host, port;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(1, close - 1);
        if (host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos ||
            host.find(':') == std::string_view::npos)
            return std::nullopt;
        authority.remove_prefix(close + 1);
        if (!authority.empty() && !authority.starts_with(':')) return std::nullopt;
        port = authority.substr(authority.empty() ? 0 : 1);
    } else {
        const std::size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        if (colon != std::string_view::npos) port = authority.substr(colon + 1);
        if (host.find_first_of(":[]@") != std::string_view::npos) return std::nullopt;
    }
    const std::optional<std::uint16_t> portNumber = ParsePort(port);
    if (host.empty() || !portNumber) return std::nullopt;

    Url result{std::string(host), *portNumber, {}};
    if (rest.empty() || rest.front() == '?') result.path = '/';
    result.path += rest;
    return result;
}

std::string HostHeaderValue(const Url& url) {
    const bool literal6 = url.host.find(':') != std::string::npos;
    std::string value;
    if (literal6) value += '[';
    value += url.host;
    if (literal6) value += ']';
    if (url.port != 80) {
        value += ':';
        value += DecimalText(url.port);
    }
    return value;
}

}  // namespace platform
