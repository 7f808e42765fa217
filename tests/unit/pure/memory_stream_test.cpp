/*
 * Exercises TMemoryStream through Write, Reserve and Clear, checking Size, Capacity and the bytes
 * at Memory after each.
 */
#include "platform/core/memory_stream.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(TMemoryStream, AppendsAcrossGrowthAndClears) {
    TMemoryStream stream;
    EXPECT_EQ(stream.Size(), 0u);
    std::string expected;
    // Thousands of small appends, so the content must survive whatever regrowth the stream does on
    // the way.
    for (int i = 0; i < 3000; ++i) {
        const std::string piece = std::to_string(i) + ",";
        stream.Write(piece.data(), piece.size());
        expected += piece;
    }
    // A zero-length write must leave the size as it was.
    stream.Write("", 0);
    ASSERT_EQ(stream.Size(), expected.size());
    EXPECT_GE(stream.Capacity(), stream.Size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.Memory()), stream.Size()), expected);
    stream.Clear();
    EXPECT_EQ(stream.Size(), 0u);
    // Clear releases the buffer rather than only resetting the size.
    EXPECT_EQ(stream.Capacity(), 0u);
    EXPECT_EQ(stream.Memory(), nullptr);
}

TEST(TMemoryStream, ReserveKeepsContent) {
    TMemoryStream stream;
    stream.Write("abc", 3);
    stream.Reserve(1 << 20);
    // Reserve sets the capacity to exactly the requested size while the bytes already written stay
    // in place.
    EXPECT_EQ(stream.Capacity(), 1u << 20);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.Memory()), stream.Size()), "abc");
}

}  // namespace
}  // namespace platform
