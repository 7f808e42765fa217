// Splits an absolute http address into the host, port and path a request needs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Url {
    std::string host;  // name or address to resolve; an IPv6 literal without its brackets
    std::uint16_t port = 80;
    std::string path;  // from the first '/' or '?' after the host, fragment dropped; "/" at least
};

// Accepts "http://host[:port][/path][?query][#fragment]" (scheme case-insensitive; an empty port
// means 80). Refuses other schemes, user information, an empty host, a port outside 1..65535 and
// any control character, space or DEL, so that nothing can break the request line.
std::optional<Url> SplitUrl(std::string_view url);

// The host as a Host header names it: "[...]" around an IPv6 literal, ":port" when not 80.
std::string HostHeaderValue(const Url& url);

}  // namespace platform
