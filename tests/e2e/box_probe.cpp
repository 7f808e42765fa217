// A small program on the platform for the box tests: its form's buttons show a message or
// throw from the click handler. Argument: a file that the program writes "finalised" to when
// its units are finalised.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/com/com_unit.h"
#include "platform/core/exception.h"
#include "platform/gui/application.h"
#include "platform/gui/button.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/exception_report.h"

namespace {

// The last unit to start: says when it is finalised.
class FinalisedMarker {
public:
    explicit FinalisedMarker(std::string path) : path_(std::move(path)) {}
    ~FinalisedMarker() {
        if (path_.empty()) return;
        if (FILE* file = std::fopen(path_.c_str(), "wb")) {
            std::fputs("finalised", file);
            std::fclose(file);
        }
    }

private:
    std::string path_;
};

std::string FirstArgument() { return __argc > 1 ? __argv[1] : ""; }

void AddButton(platform::TForm& form, const char* caption, int top,
               platform::TNotifyEvent onClick) {
    auto& button = form.InsertComponent(std::make_unique<platform::TButton>());
    button.SetCaption(caption);
    button.SetBounds(20, top, 120, 25);
    button.OnClick = std::move(onClick);
    button.SetParent(&form);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace platform;
    static TApplication application;
    static ComUnit com;
    static FinalisedMarker marker(FirstArgument());
    try {
        Application->SetTitle("Tarvelo");
        Application->Initialize();
        TForm* form = nullptr;
        Application->CreateForm(form);
        form->SetCaption("Probe");
        form->SetBounds(100, 100, 200, 120);
        AddButton(*form, "Message", 20, [](TObject*) {
            ShowMessage("Aguade enquanto o instalador \xC3\xA9 executado...");
        });
        AddButton(*form, "Throw", 60, [](TObject*) {
            throw EFCreateError(
                "Unable to create file \"C:\\ProgramData\\Tarvelo 3\\Tarvelo.ico\"");
        });
        Application->Run();
    } catch (...) {
        HandleException();
    }
    return 0;
}
