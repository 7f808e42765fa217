// Program entry: the platform's units, the application title, the installer window and the
// message loop.
#include <windows.h>

#include "platform/com/com_unit.h"
#include "platform/gui/application.h"
#include "platform/gui/exception_report.h"
#include "unit1.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace platform;
    // The units, in their order of start. As statics they are finalised in reverse order both
    // when WinMain returns and when the exception report's Cancel ends the program from inside
    // a window procedure. The application object comes first so that it goes last, together
    // with its windows.
    static TApplication application;
    static ComUnit com;
    // The socket library unit is made here, as the last unit to start.
    try {
        Application->SetTitle("Tarvelo");
        RequireDerivedFormResource = true;
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    } catch (...) {
        // A failure during start-up is reported; the program cannot go on after it.
        HandleException();
    }
    return 0;
}
