/*
 * Reports the exception currently being handled in a modal box and ends the program unless the
 * user chooses OK. Standard exceptions show their what() text; anything else shows a fixed
 * message.
 */
#include "platform/gui/exception_report.h"

#include <windows.h>

#include <cstdlib>
#include <exception>

#include "platform/gui/application.h"
#include "platform/gui/modal_box.h"
#include "platform/gui/report_text.h"

namespace platform {

bool ShowExceptionReport(const std::string& message) {
    static constexpr BoxButton kButtons[] = {{"&OK", IDOK}, {"Cancel", IDCANCEL}};
    return ShowModalBox(ApplicationTitle(), ExceptionReportText(message), true, kButtons) == IDOK;
}

void HandleException() noexcept {
    bool goOn = false;
    try {
        try {
            // Rethrowing the active exception is how its type is found, so this must run inside a
            // catch block; with no exception active, a throw with no operand calls std::terminate.
            throw;
        } catch (const std::exception& e) {
            goOn = ShowExceptionReport(e.what());
        } catch (...) {
            goOn = ShowExceptionReport("Unknown exception");
        }
    } catch (...) {
        // The report itself failed (out of memory): ending is the safe choice.
    }
    // goOn stays false when the report itself threw, so that case also ends the program.
    if (!goOn) std::exit(0);
}

}  // namespace platform
