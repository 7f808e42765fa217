// The text of the default exception report, built from an exception's message.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The message with a full stop added unless it ends in one, an empty line, and the two lines
// that say what OK and Cancel do.
std::string ExceptionReportText(std::string_view message);

}  // namespace platform
