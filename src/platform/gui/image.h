// TImage: a box that shows its picture at natural size in its top-left corner, its
// transparency blended over the window's background.
#pragma once

#include "platform/gui/control.h"
#include "platform/gui/picture.h"
#include "platform/gui/window_class.h"

namespace platform {

class TImage : public TWinControl, private MessageTarget {
public:
    TImage() = default;
    ~TImage() override { DetachHandle(); }

    TPicture& Picture() { return picture_; }
    // Shows the picture again after it was changed.
    void Invalidate();

    // Adds Picture.Data, the picture's stored data.
    bool ReadProperty(const FormProperty& property, TForm& root) override;

protected:
    CreateParams GetCreateParams() override;
    HWND CreateWindowHandle(const CreateParams& params, HWND parentHandle) override;

private:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc);

    TPicture picture_;
};

}  // namespace platform
