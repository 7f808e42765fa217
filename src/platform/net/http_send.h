// THTTPSend: one HTTP/1.0 request over a blocking socket, the reply's body into Document.
#pragma once

#include <string>
#include <vector>

#include "platform/core/memory_stream.h"

namespace platform {

class THTTPSend {
public:
    // Sends `method` for the absolute http address `url` and reads the reply. True when a
    // complete reply was received, whatever its status. False, without throwing, when the
    // address is not an http one, the name does not resolve, connecting or sending fails, the
    // reply is cut short, cannot be read or goes silent for Timeout, its body passes
    // kMaxBodySize, or no socket library is loaded; Document is then empty. Only the first
    // address the name resolves to is tried, once; redirections are not followed.
    bool HTTPMethod(const std::string& method, const std::string& url);

    TMemoryStream Document;            // the reply's body
    int ResultCode = 0;                // the reply's status code; 0 when no status line came
    std::vector<std::string> Headers;  // the reply's header and trailer lines, without line ends
    int Timeout = 90000;               // milliseconds to wait for each piece of the reply; none
                                       // when not positive
};

}  // namespace platform
