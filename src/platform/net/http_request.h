// The bytes of an HTTP/1.0 request as this client sends it.
#pragma once

#include <string>
#include <string_view>

#include "platform/net/url.h"

namespace platform {

// "<method> <path> HTTP/1.0", Host, Keep-Alive, Connection and User-Agent lines, an empty
// line; every line ends in CR LF; no body.
std::string BuildHttpRequest(std::string_view method, const Url& url);

}  // namespace platform
