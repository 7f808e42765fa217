// The default exception report: what the message delivery shows for an exception that
// escapes a handler.
#pragma once

#include <string>

namespace platform {

// Shows the report for an exception's message: a modal box captioned with the application
// title, with an error icon and the buttons "&OK" (default) and "Cancel". True when the user
// chose OK; false for Cancel, Esc or the close box.
bool ShowExceptionReport(const std::string& message);

// For a catch block: shows the report for the exception being handled. OK returns; Cancel,
// Esc or the close box finalise the program (static objects destroyed in reverse order of
// construction) and end it with exit code 0.
void HandleException() noexcept;

}  // namespace platform
