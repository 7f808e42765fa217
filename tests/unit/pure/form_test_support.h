// Helpers shared by the form-stream and form-text tests.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/exception.h"

namespace platform {

// The content of a file of the source tree, such as "resources/unit1.lfm".
inline std::string ReadSourceFile(const std::string& relative) {
    const std::string path = std::string(TARVELO_SOURCE_DIR) + "/" + relative;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << path;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Expects `read` to throw EReadError with `fault` in its message.
template <typename Read>
void ExpectReadError(Read read, const std::string& fault) {
    try {
        read();
        ADD_FAILURE() << "no error, expected: " << fault;
    } catch (const EReadError& e) {
        EXPECT_NE(std::string(e.what()).find(fault), std::string::npos)
            << "message: " << e.what() << "\nexpected: " << fault;
    }
}

}  // namespace platform
