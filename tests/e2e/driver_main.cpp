/*
 * GoogleTest strips its own flags from argv first, so exactly one argument must remain: the
 * program path that ProgramUnderTest returns.
 */
#include "driver_main.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

std::string program;

}  // namespace

const std::string& driver::ProgramUnderTest() { return program; }

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM.exe\n", argv[0]);
        return 2;
    }
    program = argv[1];
    return RUN_ALL_TESTS();
}
