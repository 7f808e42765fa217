// Feeds the HTTP reply parser each input whole and cut into pieces of pseudo-random sizes (the
// first byte seeds the cuts and says whether the server closes): both must come to the same
// outcome, and the body must keep within its bound.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/http_reply.h"

namespace {

using platform::HttpReplyParser;
using Result = HttpReplyParser::Result;

constexpr std::size_t kBound = 4096;  // small, so that inputs can reach it

struct Outcome {
    Result result;
    int status;
    std::vector<std::string> headers;
    std::string body;
};

Outcome Parse(const char* data, std::size_t size, std::uint32_t seed, bool close) {
    platform::TMemoryStream body;
    HttpReplyParser parser(body, kBound);
    for (std::size_t at = 0; at < size;) {
        std::size_t piece = size - at;
        if (seed) {
            seed = seed * 1103515245u + 12345u;
            piece = std::min<std::size_t>(piece, 1 + (seed >> 16) % 16);
        }
        parser.Feed(data + at, piece);
        at += piece;
    }
    const Result result = close ? parser.End() : parser.State();
    if (body.Size() > kBound) __builtin_trap();
    std::string bytes;
    if (body.Size()) bytes.assign(reinterpret_cast<const char*>(body.Memory()), body.Size());
    return {result, parser.StatusCode(), parser.Headers(), bytes};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint32_t seed = data[0] | 1u;
    const bool close = data[0] & 0x80;
    const char* reply = reinterpret_cast<const char*>(data + 1);
    const Outcome whole = Parse(reply, size - 1, 0, close);
    const Outcome cut = Parse(reply, size - 1, seed, close);
    if (whole.result != cut.result || whole.status != cut.status || whole.headers != cut.headers)
        __builtin_trap();
    // A failed reply's body is thrown away; how much of it was written depends on the cuts.
    if (whole.result != Result::Failed && whole.body != cut.body) __builtin_trap();
    return 0;
}
