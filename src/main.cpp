// Program entry: the platform's units, the application title, the installer window and the
// message loop.
#include <windows.h>

#include "platform/com/com_unit.h"
#include "platform/core/system_library.h"
#include "platform/gui/application.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/exception_report.h"
#include "platform/net/socket_library.h"
#include "unit1.h"

namespace {

constexpr char kTitle[] = "Tarvelo";

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace platform;
    // Before any DLL is loaded: an installer runs from download folders, where anyone can
    // drop a DLL beside it.
    RestrictDllSearchToSystemFolder();
    // The units, in their order of start. As statics they are finalised in reverse order both
    // when WinMain returns and when the exception report's Cancel ends the program from inside
    // a window procedure. The application object comes first so that it goes last, together
    // with its windows.
    static TApplication application;
    static ComUnit com;
    try {
        static SocketLibrary sockets;  // the last unit to start
    } catch (const Exception& e) {
        // Without the socket library there is no install: say so before any window shows.
        Application->SetTitle(kTitle);
        ShowMessage(e.Message());
        return 1;
    }
    try {
        Application->SetTitle(kTitle);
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
