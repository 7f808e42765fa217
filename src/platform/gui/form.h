// TForm: a top-level window owned by the application's window. A derived class is built from
// its stored description (RCDATA named after its class, in upper case): the description
// places the controls, fills the fields the class publishes and binds events to the methods
// it publishes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gui/control.h"
#include "platform/gui/form_values.h"
#include "platform/gui/window_class.h"

namespace platform {

// True: a class derived from TForm can only be made from its stored description.
extern bool RequireDerivedFormResource;

class TForm : public TWinControl, private MessageTarget {
public:
    // A form with no stored description; its controls are made in code.
    TForm();
    ~TForm() override;

    const std::string& ClassName() const { return className_; }

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    // For a form, Width and Height are its client size and Left, Top its window's corner.
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    void SetClientSize(int width, int height) { SetBounds(Left(), Top(), width, height); }

    // Shows and activates the window, with the focus on its first control.
    void Show();
    // Asks the form to close: the main form ends the application, any other is hidden.
    void Close();

    // A method the class publishes for event binding, or null.
    const TNotifyEvent* FindMethod(std::string_view name) const;

    // Reads a stored description: the root object's properties, then its children, each made
    // from its class name, named, placed on this form and bound to the published field of its
    // name. Raises EReadError or EClassNotFound on anything it cannot apply.
    void ReadDescription(const FormObject& root);

    bool ReadProperty(const FormProperty& property, TForm& root) override;

protected:
    // For a derived class, named as its stored description's resource and root object are.
    explicit TForm(std::string className);

    template <class T>
    void PublishField(std::string name, T*& field) {
        fields_.emplace_back(std::move(name), [&field](TComponent* component) {
            T* typed = dynamic_cast<T*>(component);
            if (typed) field = typed;
            return typed != nullptr;
        });
    }
    void PublishMethod(std::string name, TNotifyEvent handler) {
        methods_.emplace_back(std::move(name), std::move(handler));
    }

    // Reads the description stored as RCDATA "<class name in upper case>". Without one it
    // raises EResNotFound when RequireDerivedFormResource is set, else leaves the form empty.
    void LoadFromResource();

    CreateParams GetCreateParams() override;
    HWND CreateWindowHandle(const CreateParams& params, HWND parentHandle) override;

private:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void ReadChild(const FormObject& object);

    std::string className_;
    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    HWND lastFocus_ = nullptr;
    std::vector<std::pair<std::string, std::function<bool(TComponent*)>>> fields_;
    std::vector<std::pair<std::string, TNotifyEvent>> methods_;
};

}  // namespace platform
