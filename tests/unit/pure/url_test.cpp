/*
 * Tests SplitUrl, which breaks a plain http address into host, port and request path or returns
 * nothing, and HostHeaderValue, which rebuilds the Host header from those parts.
 */
#include "platform/net/url.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Accepted forms: the scheme in any case, a missing or empty port meaning 80, a missing path
// becoming "/" with any query kept, a fragment dropped even when it holds a '?', and IPv6 brackets
// stripped from the host.
TEST(SplitUrl, TakesHostPortAndPath) {
    struct Case {
        const char* url;
        const char* host;
        std::uint16_t port;
        const char* path;
    };
    // The last case shows that a path may hold ':', '@' and doubled slashes once the host has
    // ended.
    const Case cases[] = {
        {"http://www.tarvelo.example/imagens/favicon1.ico", "www.tarvelo.example", 80,
         "/imagens/favicon1.ico"},
        {"HTTP://Host.Example:8080/a/b.asp?x=1&y=%20", "Host.Example", 8080, "/a/b.asp?x=1&y=%20"},
        {"http://h", "h", 80, "/"},
        {"http://h:/x", "h", 80, "/x"},
        {"http://h:80/", "h", 80, "/"},
        {"http://h:65535?q", "h", 65535, "/?q"},
        {"http://h/p#frag?not=query", "h", 80, "/p"},
        {"http://h#frag", "h", 80, "/"},
        {"http://127.0.0.1:18080/imagens/favicon1.ico", "127.0.0.1", 18080,
         "/imagens/favicon1.ico"},
        {"http://[::1]:8080/x", "::1", 8080, "/x"},
        {"http://[2001:db8::7]", "2001:db8::7", 80, "/"},
        {"http://h/a:b@c//d", "h", 80, "/a:b@c//d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const std::optional<Url> url = SplitUrl(c.url);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->path, c.path);
    }
}

// Refused: any scheme but http, a missing host, port 0 or above 65535, a port with non-digits or
// one as long as 000080, user info, spaces and control characters including CR and LF, brackets
// that are unclosed, empty, hold no IPv6 address or leave stray text, and an unbracketed host with
// two colons or a stray bracket.
TEST(SplitUrl, RefusesWhatIsNotAPlainHttpAddress) {
    const char* const refused[] = {"",
                                   "https://h/",
                                   "ftp://h/",
                                   "h/x",
                                   "//h/x",
                                   "http:/h/",
                                   "http://",
                                   "http:///x",
                                   "http://:80/",
                                   "http://h:0/",
                                   "http://h:65536/",
                                   "http://h:8o/",
                                   "http://h:-1/",
                                   "http://h:000080/",
                                   "http://user:pw@h/",
                                   "http://u@h/",
                                   "http://h/a b",
                                   "http://h/a\r\nX: y",
                                   "http://h/\t",
                                   "http://h\x7f/",
                                   "http://[::1/",
                                   "http://[::1]x/",
                                   "http://[zz]/",
                                   "http://[]/",
                                   "http://[1.2.3.4]/",
                                   "http://a:b:c/",
                                   "http://a]/",
                                   "http://a[b/"};
    for (const char* url : refused) EXPECT_FALSE(SplitUrl(url)) << url;
}

// Port 80 is left out of the header and any other port is appended after a colon; IPv6 hosts get
// their brackets back so the port stays separable.
TEST(HostHeaderValue, BracketsIpv6AndAddsOnlyAPortOtherThan80) {
    EXPECT_EQ(HostHeaderValue({"www.tarvelo.example", 80, "/"}), "www.tarvelo.example");
    EXPECT_EQ(HostHeaderValue({"127.0.0.1", 18080, "/"}), "127.0.0.1:18080");
    EXPECT_EQ(HostHeaderValue({"::1", 80, "/"}), "[::1]");
    EXPECT_EQ(HostHeaderValue({"::1", 81, "/"}), "[::1]:81");
}

}  // namespace
}  // namespace platform
