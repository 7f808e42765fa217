/*
 * Checks that BuildHttpRequest turns a URL taken apart by SplitUrl into an exact HTTP/1.0 request:
 * the method and the path with its query, a Host line, fixed Keep-Alive, Connection and User-Agent
 * lines each ended by CRLF, then a blank line.
 */
#include "platform/net/http_request.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(BuildHttpRequest, WritesTheRequestByteForByte) {
    struct Case {
        const char* url;
        const char* request;
    };
    // The second case shows a missing path becoming "/" and port 80 left out of Host; the third
    // keeps port 8080, brackets the IPv6 host and drops the fragment.
    const Case cases[] = {
        {"http://www.tarvelo.example/imagens/favicon1.ico",
         "GET /imagens/favicon1.ico HTTP/1.0\r\n"
         "Host: www.tarvelo.example\r\n"
         "Keep-Alive: 300\r\n"
         "Connection: keep-alive\r\n"
         "User-Agent: Mozilla/4.0 (compatible; Synapse)\r\n"
         "\r\n"},
        {"http://www.tarvelo.example:80?a=b",
         "GET /?a=b HTTP/1.0\r\nHost: www.tarvelo.example\r\nKeep-Alive: 300\r\n"
         "Connection: keep-alive\r\nUser-Agent: Mozilla/4.0 (compatible; Synapse)\r\n\r\n"},
        {"http://[::1]:8080/x.ico?v=3#top",
         "GET /x.ico?v=3 HTTP/1.0\r\nHost: [::1]:8080\r\nKeep-Alive: 300\r\n"
         "Connection: keep-alive\r\nUser-Agent: Mozilla/4.0 (compatible; Synapse)\r\n\r\n"},
    };
    for (const Case& c : cases) {
        const std::optional<Url> url = SplitUrl(c.url);
        ASSERT_TRUE(url) << c.url;
        EXPECT_EQ(BuildHttpRequest("GET", *url), c.request);
    }
}

}  // namespace
}  // namespace platform
