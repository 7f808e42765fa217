/*
 * HttpReplyParser takes a reply's bytes in any pieces and moves through stages: the status line,
 * header lines, then a body framed by chunking, a content length or the connection's close, and
 * for chunked bodies trailer lines. Line stages gather bytes in line_ until a newline and hand the
 * line to TakeLine. Body stages write straight into the caller's memory stream through WriteBody,
 * which enforces maxBody. Feed answers NeedMore until Done or Failed, and End is called when the
 * connection closes, completing an until-close body and failing anything else unfinished.
 */
#include "platform/net/http_reply.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace platform {
namespace {

using Result = HttpReplyParser::Result;
constexpr std::size_t npos = std::string_view::npos;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return Lower(x) == Lower(y); });
}

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    c = Lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Drops the optional white space (blanks and tabs) around a value.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "HTTP/<digits>.<digits> <3 digits>[ <reason>]": its status code, or 0 when it is not one.
int ParseStatusLine(std::string_view line) {
    if (!line.starts_with("HTTP/")) return 0;
    std::size_t i = 5;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < line.size() && IsDigit(line[i])) ++i;
        return i > start;
    };
    // The version needs digits on both sides of the dot, as in HTTP/1.1; "HTTP/2" without a minor
    // is refused.
    if (!digits() || i == line.size() || line[i++] != '.' || !digits()) return 0;
    if (i == line.size() || line[i] != ' ') return 0;
    while (i < line.size() && line[i] == ' ') ++i;
    const std::string_view code = line.substr(i, 3);
    if (code.size() != 3 || !std::all_of(code.begin(), code.end(), IsDigit) || code[0] == '0')
        return 0;
    // The code must end the line or be followed by a space, so "HTTP/1.1 404 Not Found" gives 404
    // and "HTTP/1.1 2000" gives 0.
    if (line.size() > i + 3 && line[i + 3] != ' ') return 0;
    return (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
}

// A decimal length; false when the text is not one or does not fit.
bool ParseLength(std::string_view text, std::uint64_t& value) {
    text = Trim(text);
    value = 0;
    for (char c : text) {
        // Checked before multiplying: above (2^64 - 10) / 10 another digit could overflow, so such
        // a length is refused.
        if (!IsDigit(c) || value > (UINT64_MAX - 9) / 10) return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    // A blank value is not a length.
    return !text.empty();
}

// True when a list of transfer codings such as "gzip, chunked" names chunked.
bool NamesChunked(std::string_view codings) {
    for (;;) {
        const std::size_t comma = codings.find(',');
        const std::string_view coding = codings.substr(0, comma);
        // Parameters after ';' are ignored and case does not matter, so "gzip, Chunked;x=1" names
        // chunked.
        if (EqualsNoCase(Trim(coding.substr(0, coding.find(';'))), "chunked")) return true;
        if (comma == npos) return false;
        codings.remove_prefix(comma + 1);
    }
}

}  // namespace

HttpReplyParser::HttpReplyParser(TMemoryStream& body, std::size_t maxBody, bool headOnly)
    : body_(body), maxBody_(maxBody), headOnly_(headOnly) {}

HttpReplyParser::Result HttpReplyParser::State() const {
    if (stage_ == Stage::Done) return Result::Done;
    if (stage_ == Stage::Failed) return Result::Failed;
    return Result::NeedMore;
}

HttpReplyParser::Result HttpReplyParser::Fail() {
    stage_ = Stage::Failed;
    return Result::Failed;
}

HttpReplyParser::Result HttpReplyParser::Feed(const char* data, std::size_t size) {
    const char* const end = data + size;
    // Bytes after Done or Failed are left unread.
    while (data != end && State() == Result::NeedMore) {
        const std::size_t available = static_cast<std::size_t>(end - data);
        if (stage_ == Stage::UntilClose) {
            if (!WriteBody(data, available)) return Fail();
            data = end;
        } else if (stage_ == Stage::Counted || stage_ == Stage::ChunkData) {
            const std::size_t take =
                static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, available));
            if (!WriteBody(data, take)) return Fail();
            data += take;
            remaining_ -= take;
            if (remaining_ == 0)
                stage_ = stage_ == Stage::Counted ? Stage::Done : Stage::ChunkDataEnd;
        } else {
            const auto* newline = static_cast<const char*>(std::memchr(data, '\n', available));
            const char* stop = newline ? newline : end;
            const bool head = stage_ == Stage::StatusLine || stage_ == Stage::HeaderLine ||
                              stage_ == Stage::Trailer;
            // The head limit covers the status line, headers and trailers together; chunk lines
            // are limited only on their own. With 100 bytes of room left, a 101-byte line fails
            // before its newline arrives.
            const std::size_t room = kMaxHeadSize - (head ? headUsed_ : 0) - line_.size();
            if (static_cast<std::size_t>(stop - data) > room) return Fail();
            line_.append(data, stop);
            // Without a newline the partial line waits in line_ for the next Feed.
            data = newline ? newline + 1 : end;
            if (newline) {
                if (head) headUsed_ += line_.size();
                TakeLine();
            }
        }
    }
    return State();
}

HttpReplyParser::Result HttpReplyParser::End() {
    // A body framed by the close ends here; any other unfinished stage is a failure.
    if (stage_ == Stage::UntilClose) stage_ = Stage::Done;
    return State() == Result::Done ? Result::Done : Fail();
}

void HttpReplyParser::TakeLine() {
    // Both CR LF and a bare LF end a line.
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    switch (stage_) {
        case Stage::StatusLine:
            status_ = ParseStatusLine(line_);
            stage_ = status_ ? Stage::HeaderLine : Stage::Failed;
            break;
        case Stage::HeaderLine:
            if (line_.empty())
                EndOfHead();
            else if (!AddHeaderLine())
                stage_ = Stage::Failed;
            break;
        case Stage::Trailer:
            if (line_.empty())
                stage_ = Stage::Done;
            else if (!AddHeaderLine())
                stage_ = Stage::Failed;
            break;
        case Stage::ChunkSize:
            TakeChunkSize();
            break;
        case Stage::ChunkDataEnd:
            // The data of every chunk must be followed by an empty line.
            stage_ = line_.empty() ? Stage::ChunkSize : Stage::Failed;
            break;
        default:
            break;
    }
    line_.clear();
}

// Keeps a "Name: value" line, or joins a folded continuation line to the one before it.
bool HttpReplyParser::AddHeaderLine() {
    // line_ is not empty here, because both callers take an empty line as the end of the head or
    // trailers first.
    if (line_.front() == ' ' || line_.front() == '\t') {
        if (headers_.empty()) return false;
        headers_.back() += ' ';
        headers_.back() += Trim(line_);
        return true;
    }
    const std::size_t colon = line_.find(':');
    // A name must be non-empty and hold no blank or tab before the colon.
    if (colon == 0 || colon == npos || line_.find_first_of(" \t") < colon) return false;
    headers_.push_back(line_);
    return true;
}

// Chooses the body's framing: chunked when the transfer coding names it, else up to the close
// when another coding is given, else the content length, else up to the close.
void HttpReplyParser::EndOfHead() {
    // headUsed_ is not reset, so interim heads share the head limit with the final one.
    if (status_ < 200) {  // an interim reply: the real one follows
        status_ = 0;
        headers_.clear();
        stage_ = Stage::StatusLine;
        return;
    }
    // These replies have no body whatever their headers say.
    if (headOnly_ || status_ == 204 || status_ == 304) {
        stage_ = Stage::Done;
        return;
    }
    bool coded = false, chunked = false, counted = false;
    std::uint64_t length = 0;
    for (const std::string& header : headers_) {
        const std::string_view line(header);
        const std::size_t colon = line.find(':');
        // Stored headers always contain a colon, as AddHeaderLine requires, so colon is never
        // npos.
        const std::string_view name = line.substr(0, colon), value = line.substr(colon + 1);
        if (EqualsNoCase(name, "Transfer-Encoding")) {
            coded = true;
            chunked = chunked || NamesChunked(value);
        } else if (EqualsNoCase(name, "Content-Length")) {
            std::uint64_t declared = 0;
            // Repeated Content-Length headers must agree, or the reply fails.
            if (!ParseLength(value, declared) || (counted && declared != length)) {
                stage_ = Stage::Failed;
                return;
            }
            counted = true;
            length = declared;
        }
    }
    if (chunked) {
        stage_ = Stage::ChunkSize;
    } else if (coded || !counted) {
        stage_ = Stage::UntilClose;
    } else if (length > maxBody_) {
        stage_ = Stage::Failed;
    } else {
        // The whole body in one allocation: the peak memory stays at the body's size.
        body_.Reserve(body_.Size() + static_cast<std::size_t>(length));
        remaining_ = length;
        // Content-Length 0 completes the reply with the head.
        stage_ = length ? Stage::Counted : Stage::Done;
    }
}

// "<hex size>[;extensions]": the next chunk, or with size 0 the last one before the trailers.
void HttpReplyParser::TakeChunkSize() {
    std::uint64_t size = 0;
    std::size_t digits = 0;
    for (; digits < line_.size() && HexValue(line_[digits]) >= 0; ++digits) {
        // Stopping leaves further digits in the rest, which fails the check below, as does a size
        // already over maxBody; size therefore cannot overflow.
        if (size > maxBody_ || size > (UINT64_MAX >> 4)) break;  // past the bound already
        size = size * 16 + static_cast<unsigned>(HexValue(line_[digits]));
    }
    const std::string_view rest = Trim(std::string_view(line_).substr(digits));
    // A chunk may not exceed what maxBody still allows: with maxBody 1000 and 900 written, a size
    // line "65" (101) fails.
    if (digits == 0 || size > maxBody_ - written_ || (!rest.empty() && rest.front() != ';')) {
        stage_ = Stage::Failed;
        return;
    }
    remaining_ = size;
    // Size 0 is the last chunk; trailer lines follow until an empty one.
    stage_ = size ? Stage::ChunkData : Stage::Trailer;
}

bool HttpReplyParser::WriteBody(const char* data, std::size_t size) {
    // maxBody_ - written_ cannot underflow, because written_ grows only through this check.
    if (size > maxBody_ - written_) return false;
    body_.Write(data, size);
    written_ += size;
    return true;
}

}  // namespace platform
