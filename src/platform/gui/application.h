// TApplication: the application object (title, start-up, forms, message loop, termination)
// and its hidden owner window, which carries the title and the task-bar button.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/com/com_unit.h"
#include "platform/core/handle.h"
#include "platform/gui/component.h"
#include "platform/gui/form.h"
#include "platform/gui/window_class.h"

namespace platform {

class TApplication : public TComponent, private MessageTarget {
public:
    // Becomes the global Application.
    TApplication();
    // Destroys the forms and the owner window; OLE goes with it if Terminate did not undo it.
    ~TApplication() override;

    // The title: the owner window's text and every box's caption. Until set, the name of
    // the executable without its extension.
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title);

    // OLE, the common controls (loaded from the system folder) and the owner window.
    void Initialize();

    // Makes a form of class T, owned by the application; the first made is the main form.
    template <class T>
    void CreateForm(T*& reference) {
        reference = nullptr;
        T& form = InsertComponent(std::make_unique<T>());
        if (!mainForm_) mainForm_ = &form;
        reference = &form;
    }

    // Shows the main form and runs the message loop until termination is requested; the
    // messages already queued are handled before it returns.
    void Run();
    // Marks the application as terminated and undoes OLE at once; the loop then ends.
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Handles every message waiting in the queue, then returns.
    void ProcessMessages();

    TForm* MainForm() const { return mainForm_; }
    HWND Handle() const { return handle_.get(); }

private:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void DispatchOne(MSG& msg);

    UniqueModule commonControls_;  // kept loaded while any window may use its classes
    std::optional<OleUnit> ole_;
    bool terminated_ = false;
    std::string title_;
    TForm* mainForm_ = nullptr;
    UniqueWindow handle_;
};

// The application object, while one exists.
extern TApplication* Application;

// The application's title; the executable's name when there is no application object.
std::string ApplicationTitle();

}  // namespace platform
