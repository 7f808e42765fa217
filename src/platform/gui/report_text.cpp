/*
 * Appends a full stop when missing, then a blank line and the OK and Cancel instructions, all with
 * CR LF breaks.
 */
#include "platform/gui/report_text.h"

namespace platform {

std::string ExceptionReportText(std::string_view message) {
    std::string text(message);
    if (text.empty() || text.back() != '.') text += '.';
    text +=
        "\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the program.";
    return text;
}

}  // namespace platform
