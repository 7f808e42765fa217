// Incremental parser of one HTTP reply: fed byte ranges as they arrive, it keeps the status and
// header lines apart and writes the body, framed by chunked coding, length or close, to a sink.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/memory_stream.h"

namespace platform {

// The most body bytes a reply may carry; a longer body fails the reply.
inline constexpr std::size_t kMaxBodySize = std::size_t{64} << 20;
// The most bytes of status, header and trailer lines together (and of any one chunk-size line).
inline constexpr std::size_t kMaxHeadSize = std::size_t{64} << 10;

class HttpReplyParser {
public:
    enum class Result { NeedMore, Done, Failed };

    // Body bytes are appended to `body`; a body of more than `maxBody` bytes fails the reply.
    // `headOnly` is for the reply to a HEAD request, which carries no body.
    explicit HttpReplyParser(TMemoryStream& body, std::size_t maxBody = kMaxBodySize,
                             bool headOnly = false);

    // Takes the next bytes received. Bytes after a complete reply are ignored.
    Result Feed(const char* data, std::size_t size);
    // The server closed the connection: completes a body that runs up to the close.
    Result End();

    Result State() const;
    // The status code; 0 until a status line has been read.
    int StatusCode() const { return status_; }
    // The header lines, then any trailer lines of a chunked body, without their line ends.
    const std::vector<std::string>& Headers() const { return headers_; }

private:
    enum class Stage {
        StatusLine,
        HeaderLine,
        ChunkSize,
        ChunkData,
        ChunkDataEnd,
        Trailer,
        Counted,
        UntilClose,
        Done,
        Failed
    };

    void TakeLine();
    bool AddHeaderLine();
    void EndOfHead();
    void TakeChunkSize();
    bool WriteBody(const char* data, std::size_t size);
    Result Fail();

    TMemoryStream& body_;
    const std::size_t maxBody_;
    const bool headOnly_;
    Stage stage_ = Stage::StatusLine;
    int status_ = 0;
    std::vector<std::string> headers_;
    std::string line_;             // the line being received
    std::size_t headUsed_ = 0;     // bytes of head and trailer lines so far
    std::size_t written_ = 0;      // body bytes so far
    std::uint64_t remaining_ = 0;  // bytes left of the counted body or of the current chunk
};

}  // namespace platform
