// The entry of a driver exe: GoogleTest, with the program under test as the one argument.
#pragma once

#include <string>

namespace driver {

// The path of the program the driver checks, as given on its command line.
const std::string& ProgramUnderTest();

}  // namespace driver
