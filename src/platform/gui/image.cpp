/*
 * TImage reads its picture from the Picture.Data property and creates its window through the
 * platform's message-target class. It paints by composing the decoded pixels onto the button-face
 * colour and copying them to the device as a 32-bit top-down image. The same painting serves
 * WM_PAINT and WM_PRINTCLIENT, and the background erase is skipped because each paint fills the
 * whole client area.
 */
#include "platform/gui/image.h"

#include "platform/gui/form_values.h"

namespace platform {

void TImage::Invalidate() {
    // Without a window there is nothing to repaint; FALSE leaves the background unerased.
    if (HandleAllocated()) ::InvalidateRect(Handle(), nullptr, FALSE);
}

bool TImage::ReadProperty(const FormProperty& property, TForm& root) {
    // Every other property goes to the base class, whose answer then decides whether the property
    // was known.
    if (property.name != "Picture.Data") return TWinControl::ReadProperty(property, root);
    picture_.LoadFromStoredData(BinaryValue(property));
    Invalidate();
    return true;
}

TWinControl::CreateParams TImage::GetCreateParams() {
    CreateParams params = TWinControl::GetCreateParams();
    params.className = L"TImage";
    return params;
}

HWND TImage::CreateWindowHandle(const CreateParams& params, HWND parentHandle) {
    return CreateTargetHandle(*this, params, parentHandle);
}

LRESULT TImage::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint covers the whole box
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = ::BeginPaint(window, &paint);
            Paint(dc);
            ::EndPaint(window, &paint);
            return 0;
        }
        case WM_PRINTCLIENT:
            Paint(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_NCDESTROY:
            ForgetHandle();
            break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

void TImage::Paint(HDC dc) {
    RECT client;
    ::GetClientRect(Handle(), &client);
    const int width = client.right;
    const int height = client.bottom;
    // An empty or collapsed client area has no pixels, so the buffer and bitmap calls are not
    // made.
    if (width <= 0 || height <= 0) return;
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // Rearranges the COLORREF, whose red is in the low byte, into 0x00RRGGBB; red 0x12, green 0x34
    // and blue 0x56 give 0x123456.
    const std::uint32_t background =
        (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    const std::vector<std::uint32_t> pixels =
        ComposeOnBackground(picture_.Pixels(), width, height, background);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::SetDIBitsToDevice(dc, 0, 0, width, height, 0, 0, 0, height, pixels.data(), &info,
                        DIB_RGB_COLORS);
}

}  // namespace platform
