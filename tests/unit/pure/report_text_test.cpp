/*
 * Checks the text ExceptionReportText builds from an exception message: the message, a full stop,
 * then a blank line and the OK and Cancel instructions.
 */
#include "platform/gui/report_text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ExceptionReportText, AddsAFullStopOnlyWhenMissingThenTheTwoLines) {
    const std::string tail =
        "\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the program.";
    struct Case {
        const char* message;
        const char* first;
    } cases[] = {
        {"Unable to create file \"C:\\x\\Tarvelo.ico\"",
         "Unable to create file \"C:\\x\\Tarvelo.ico\"."},
        {"Invalid type cast", "Invalid type cast."},
        {"Already stopped.", "Already stopped."},
        {"Ends with dots...", "Ends with dots..."},
        {"Question?", "Question?."},
        {"", "."},
    };
    // Only a trailing '.' counts as an existing stop, so "Question?" still gains one and an empty
    // message becomes ".".
    for (const Case& c : cases)
        EXPECT_EQ(ExceptionReportText(c.message), c.first + tail) << c.message;
}

}  // namespace
}  // namespace platform
