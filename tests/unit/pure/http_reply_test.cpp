#include "platform/net/http_reply.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "reply_scenarios.h"

namespace platform {
namespace {

using Result = HttpReplyParser::Result;
using replies::ReplyScenario;
using replies::Split;

std::vector<ReplyScenario> ServerScenarios() {
    std::vector<ReplyScenario> served;
    for (const ReplyScenario& scenario : replies::Scenarios())
        if (scenario.peer == replies::Peer::Server) served.push_back(scenario);
    return served;
}

// Feeds the scenario's reply as `split` cuts it, then its fill in blocks, then the close unless
// the server stays silent.
Result Parse(const ReplyScenario& scenario, Split split, HttpReplyParser& parser) {
    Result result = parser.State();
    for (const std::string& piece : replies::Cut(scenario, split))
        result = parser.Feed(piece.data(), piece.size());
    const std::string block(std::size_t{1} << 16, 'x');
    for (std::size_t left = scenario.fill; left > 0;) {
        const std::size_t count = std::min(left, block.size());
        result = parser.Feed(block.data(), count);
        left -= count;
    }
    if (!scenario.silent) result = parser.End();
    EXPECT_EQ(result, parser.State());
    return result;
}

class ReplyTable : public testing::TestWithParam<std::tuple<ReplyScenario, Split>> {};

TEST_P(ReplyTable, GivesTheScenariosOutcome) {
    const auto& [scenario, split] = GetParam();
    TMemoryStream body;
    HttpReplyParser parser(body);
    const Result result = Parse(scenario, split, parser);
    EXPECT_EQ(parser.StatusCode(), scenario.status);
    EXPECT_LE(body.Size(), kMaxBodySize);
    if (scenario.answer) {
        EXPECT_EQ(result, Result::Done);
        EXPECT_TRUE(replies::HoldsBody(body, scenario)) << "body of " << body.Size() << " bytes";
        EXPECT_EQ(parser.Headers(), scenario.headers);
    } else {
        // Silence is failed by the client's timer, not by the parser, which still waits.
        EXPECT_EQ(result, scenario.silent ? Result::NeedMore : Result::Failed);
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, ReplyTable,
                         testing::Combine(testing::ValuesIn(ServerScenarios()),
                                          testing::Values(Split::Pieces, Split::Whole,
                                                          Split::Bytes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    replies::SplitName(std::get<1>(info.param));
                         });

Result FeedText(HttpReplyParser& parser, const std::string& text) {
    return parser.Feed(text.data(), text.size());
}

TEST(HttpReplyParser, ReservesTheDeclaredLengthOnce) {
    TMemoryStream body;
    HttpReplyParser parser(body);
    EXPECT_EQ(FeedText(parser, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n"),
              Result::NeedMore);
    EXPECT_EQ(body.Capacity(), 100000u);
    const std::string piece(1000, 'b');
    for (int i = 0; i < 100; ++i) FeedText(parser, piece);
    EXPECT_EQ(parser.State(), Result::Done);
    EXPECT_EQ(body.Size(), 100000u);
    EXPECT_EQ(body.Capacity(), 100000u);

    TMemoryStream unused;
    HttpReplyParser tooLong(unused);
    EXPECT_EQ(FeedText(tooLong, "HTTP/1.1 200 OK\r\nContent-Length: 67108865\r\n\r\n"),
              Result::Failed);
    EXPECT_EQ(unused.Capacity(), 0u);
}

// The bound on the body, at and past its edge, for each framing; a small bound keeps it quick.
TEST(HttpReplyParser, BodyBoundHoldsForEveryFraming) {
    struct Case {
        const char* reply;
        Result expected;  // after the close
    };
    const Case cases[] = {
        {"HTTP/1.0 200 OK\r\n\r\n0123456789", Result::Done},
        {"HTTP/1.0 200 OK\r\n\r\n0123456789A", Result::Failed},
        {"HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\n0123456789", Result::Done},
        {"HTTP/1.0 200 OK\r\nContent-Length: 11\r\n\r\n0123456789A", Result::Failed},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: "
         "chunked\r\n\r\n6\r\n012345\r\n4\r\n6789\r\n0\r\n\r\n",
         Result::Done},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: "
         "chunked\r\n\r\n6\r\n012345\r\n5\r\n6789A\r\n0\r\n\r\n",
         Result::Failed},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffffffff\r\n",
         Result::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        TMemoryStream body;
        HttpReplyParser parser(body, 10);
        FeedText(parser, c.reply);
        EXPECT_EQ(parser.End(), c.expected);
        EXPECT_LE(body.Size(), 10u);
    }
}

TEST(HttpReplyParser, ReplyToHeadHasNoBody) {
    TMemoryStream body;
    HttpReplyParser parser(body, kMaxBodySize, true);
    EXPECT_EQ(FeedText(parser, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n"), Result::Done);
    EXPECT_EQ(body.Size(), 0u);
}

TEST(HttpReplyParser, OutcomeIsFinal) {
    TMemoryStream body;
    HttpReplyParser done(body);
    EXPECT_EQ(FeedText(done, "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\na"), Result::Done);
    EXPECT_EQ(FeedText(done, "HTTP/1.1 200 OK\r\n"), Result::Done);
    EXPECT_EQ(done.End(), Result::Done);
    EXPECT_EQ(body.Size(), 1u);

    HttpReplyParser failed(body);
    EXPECT_EQ(FeedText(failed, "HTTP/1.1 200\r\nbad\r\n"), Result::Failed);
    EXPECT_EQ(FeedText(failed, "\r\n"), Result::Failed);
    EXPECT_EQ(failed.End(), Result::Failed);
}

TEST(HttpReplyParser, ReadsStatusLines) {
    const std::pair<const char*, int> cases[] = {
        {"HTTP/1.1 200 OK", 200},  {"HTTP/1.0 404", 404},   {"HTTP/1.1  301 Moved", 301},
        {"HTTP/10.22 599 x", 599}, {"HTTP/1.1 099 Low", 0}, {"HTTP/1.1 2000 OK", 0},
        {"HTTP/1.1 20 OK", 0},     {"HTTP/1 200 OK", 0},    {"http/1.1 200 OK", 0},
        {"HTTP/1.1200 OK", 0},     {" HTTP/1.1 200 OK", 0}, {"", 0},
    };
    for (const auto& [line, status] : cases) {
        SCOPED_TRACE(line);
        TMemoryStream body;
        HttpReplyParser parser(body);
        EXPECT_EQ(FeedText(parser, std::string(line) + "\r\n"),
                  status ? Result::NeedMore : Result::Failed);
        EXPECT_EQ(parser.StatusCode(), status);
    }
}

}  // namespace
}  // namespace platform
