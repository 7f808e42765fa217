// Reply scenarios shared by the reply parser's test and the HTTP client's test: what the server
// sends, piece by piece, and what the client must make of it.
#pragma once

#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/memory_stream.h"
#include "platform/net/http_reply.h"

namespace replies {

using namespace std::string_literals;

// Lists the reply scenarios that both the reply parser test and the HTTP client test run: each
// ReplyScenario gives the bytes a server sends, any trailing fill, whether the server then falls
// silent, which kind of peer is met, and the expected status, body and headers. Scenarios() builds
// the table once; Cut splits a scenario's bytes into its own pieces, one whole string or single
// bytes, so each case can run under every split; HoldsBody compares a received Document with the
// body plus fill. Peer picks a live server, a refused connection or a name that does not resolve,
// and the last two send nothing.
enum class Peer { Server, Refused, Unresolvable };

struct ReplyScenario {
    // Printed by PrintTo so that a parameterised test names its case.
    const char* name = "";
    std::vector<std::string> pieces = {};  // the reply as sent, with a pause between the pieces
    std::size_t fill = 0;                  // then this many more 'x' bytes
    bool silent = false;                   // then no close: silence until the client gives up
    Peer peer = Peer::Server;
    // Only the scenarios that stall part way lower it, to 300, so the client gives up quickly;
    // silent scenarios that keep 5000 must finish without waiting for a close.
    int timeout = 5000;   // the client's Timeout in milliseconds
    bool answer = false;  // the expected outcome, for all the fields below
    // Expected even when answer is false: set whenever the status line was complete, such as 200
    // for close_in_headers, and left 0 for close_in_status_line or not_http.
    int status = 0;
    std::string body = {};                  // then the fill bytes: the Document of a true answer
    std::vector<std::string> headers = {};  // the header lines of a true answer
};

// Names the scenario in test output.
inline void PrintTo(const ReplyScenario& scenario, std::ostream* out) { *out << scenario.name; }

// A function-local static, built on first use and shared by both tests. The length scenarios show
// a Content-Length value padded with spaces still being read while the header line is kept as
// sent, bytes beyond the length ignored, and a short or stalled body failing; in the chunked ones
// Transfer-Encoding, in any case, wins over Content-Length, so sizes 4, 5 and b give the 20-byte
// "Wikipedia in chunks.".
inline const std::vector<ReplyScenario>& Scenarios() {
    // Chunk sizes may be in either hex case, with leading zeros and extensions after ';', chunk
    // data may itself hold CRLF, and trailers after the last chunk join the headers; a missing
    // last chunk, a bad size or overrunning data fails. A 204 or Content-Length 0 must finish
    // while the server stays open, a 100 reply is skipped, bare LF and a folded header are read
    // with the fold joined by one space, and a reply cut anywhere in the head fails. Fill of
    // exactly kMaxBodySize passes, one byte more fails, and oversized declared lengths or chunk
    // sizes fail though only four bytes follow.
    static const std::vector<ReplyScenario> table = {
        {.name = "length_exact",
         .pieces =
             {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Type: image/x-icon\r\n\r\nhello"},
         .answer = true,
         .status = 200,
         .body = "hello",
         .headers = {"Content-Length: 5", "Content-Type: image/x-icon"}},
        {.name = "length_in_pieces_then_extra_bytes",
         .pieces = {"HTTP/1.0 200 OK\r\nCont", "ent-Length:  3 \r\n", "\r\nab", "cdef"},
         .answer = true,
         .status = 200,
         .body = "abc",
         .headers = {"Content-Length:  3 "}},
        {.name = "length_short",
         .pieces = {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhello"},
         .status = 200},
        {.name = "length_then_silence",
         .pieces = {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhel"},
         .silent = true,
         .timeout = 300,
         .status = 200},
        {.name = "chunked_several_lower_hex_over_length",
         .pieces = {"HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: Chunked\r\n\r\n",
                    "4\r\nWiki\r\n", "5\r\npedia\r\nb\r\n in chunks.\r\n", "0\r\n\r\n"},
         .answer = true,
         .status = 200,
         .body = "Wikipedia in chunks.",
         .headers = {"Content-Length: 99", "Transfer-Encoding: Chunked"}},
        {.name = "chunked_extension_trailers_upper_hex",
         .pieces = {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1A ;name=\"v;x\"\r\n",
                    "abcdefghijklm", "nopqrstuvwxyz\r\n004\r\n\r\n\r\n\r\n",
                    "0;last\r\nExpires: never\r\nX-Sum: 1a\r\n\r\n"},
         .answer = true,
         .status = 200,
         .body = "abcdefghijklmnopqrstuvwxyz\r\n\r\n",
         .headers = {"Transfer-Encoding: chunked", "Expires: never", "X-Sum: 1a"}},
        {.name = "chunked_ends_in_a_chunk",
         .pieces = {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nabc"},
         .status = 200},
        {.name = "chunked_without_last_chunk",
         .pieces = {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nabcde\r\n"},
         .status = 200},
        {.name = "chunked_bad_size",
         .pieces = {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n"},
         .status = 200},
        {.name = "chunked_data_overruns_its_size",
         .pieces = {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n0\r\n\r\n"},
         .status = 200},
        {.name = "close_delimited_binary",
         .pieces = {"HTTP/1.0 200 OK\r\nContent-Type: image/x-icon\r\n\r\n", "\0\0\1\0\1\0"s,
                    "\r\n\r\nrest"},
         .answer = true,
         .status = 200,
         .body = "\0\0\1\0\1\0\r\n\r\nrest"s,
         .headers = {"Content-Type: image/x-icon"}},
        {.name = "not_found_with_body",
         .pieces = {"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found"},
         .answer = true,
         .status = 404,
         .body = "not found",
         .headers = {"Content-Length: 9"}},
        {.name = "empty_body_by_length_server_stays_open",
         .pieces = {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"},
         .silent = true,
         .answer = true,
         .status = 200,
         .headers = {"Content-Length: 0"}},
        {.name = "empty_body_by_close",
         .pieces = {"HTTP/1.0 200 OK\r\n\r\n"},
         .answer = true,
         .status = 200},
        {.name = "no_content_has_no_body",
         .pieces = {"HTTP/1.1 204 No Content\r\n\r\n"},
         .silent = true,
         .answer = true,
         .status = 204},
        {.name = "interim_reply_then_the_reply",
         .pieces = {"HTTP/1.1 100 Continue\r\n\r\n",
                    "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"},
         .answer = true,
         .status = 200,
         .body = "ok",
         .headers = {"Content-Length: 2"}},
        {.name = "bare_line_feeds_and_a_folded_header",
         .pieces = {"HTTP/1.0 302 Found\nX-Long: one\n\t two\nContent-Length: 2\n\nok"},
         .answer = true,
         .status = 302,
         .body = "ok",
         .headers = {"X-Long: one two", "Content-Length: 2"}},
        {.name = "close_before_status_line"},
        {.name = "close_in_status_line", .pieces = {"HTTP/1.1 20"}},
        {.name = "close_in_headers", .pieces = {"HTTP/1.1 200 OK\r\nContent-Len"}, .status = 200},
        {.name = "status_line_only", .pieces = {"HTTP/1.1 200 OK\r\n"}, .status = 200},
        {.name = "silence_before_status_line", .silent = true, .timeout = 300},
        {.name = "not_http", .pieces = {"SSH-2.0-OpenSSH_9.2\r\n\r\n"}},
        {.name = "header_without_colon",
         .pieces = {"HTTP/1.1 200 OK\r\nno colon here\r\n\r\nabc"},
         .status = 200},
        {.name = "bad_content_length",
         .pieces = {"HTTP/1.1 200 OK\r\nContent-Length: 3x\r\n\r\nabc"},
         .status = 200},
        {.name = "conflicting_content_lengths",
         .pieces = {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd"},
         .status = 200},
        {.name = "head_past_its_bound",
         .pieces = {"HTTP/1.1 200 OK\r\nX-Big: "},
         .fill = platform::kMaxHeadSize,
         .status = 200},
        {.name = "body_at_the_bound",
         .pieces = {"HTTP/1.0 200 OK\r\n\r\n"},
         .fill = platform::kMaxBodySize,
         .answer = true,
         .status = 200},
        {.name = "body_past_the_bound",
         .pieces = {"HTTP/1.0 200 OK\r\n\r\n"},
         .fill = platform::kMaxBodySize + 1,
         .status = 200},
        {.name = "length_past_the_bound",
         .pieces = {"HTTP/1.1 200 OK\r\nContent-Length: 67108865\r\n\r\nxxxx"},
         .status = 200},
        {.name = "chunk_past_the_bound",
         .pieces = {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4000001\r\nxxxx"},
         .status = 200},
        {.name = "connection_refused", .peer = Peer::Refused},
        {.name = "name_does_not_resolve", .peer = Peer::Unresolvable},
    };
    return table;
}

// How the reply is cut: as the scenario gives it, in one piece, or one byte at a time.
enum class Split { Pieces, Whole, Bytes };

inline const char* SplitName(Split split) {
    return split == Split::Pieces ? "pieces" : split == Split::Whole ? "whole" : "bytes";
}

inline void PrintTo(Split split, std::ostream* out) { *out << SplitName(split); }

// The scenario's pieces cut as `split` says (the fill bytes are not included).
inline std::vector<std::string> Cut(const ReplyScenario& scenario, Split split) {
    if (split == Split::Pieces) return scenario.pieces;
    std::string whole;
    for (const std::string& piece : scenario.pieces) whole += piece;
    // A scenario with no pieces yields no pieces at all rather than one empty string, so nothing
    // is sent.
    if (split == Split::Whole)
        return whole.empty() ? std::vector<std::string>{} : std::vector{whole};
    std::vector<std::string> bytes;
    // Each byte becomes its own piece, embedded zeros included, so the reader must resume
    // correctly after any byte.
    for (char c : whole) bytes.emplace_back(1, c);
    return bytes;
}

// True when `document` holds the scenario's body followed by its fill bytes.
inline bool HoldsBody(const platform::TMemoryStream& document, const ReplyScenario& scenario) {
    const std::size_t size = scenario.body.size();
    // The size check comes first so that the comparisons below stay within the document.
    if (document.Size() != size + scenario.fill) return false;
    const auto* bytes = reinterpret_cast<const char*>(document.Memory());
    // memcmp is skipped for an empty body, since an empty stream's Memory() can be null.
    if (size && std::memcmp(bytes, scenario.body.data(), size) != 0) return false;
    for (std::size_t i = size; i < document.Size(); ++i)
        if (bytes[i] != 'x') return false;
    return true;
}

}  // namespace replies
