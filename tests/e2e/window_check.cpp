// Starts the installer and checks its window as the user sees it: caption, place, size,
// frame, controls, logo, resizing and closing. Argument: the installer exe.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "driver.h"
#include "driver_main.h"

namespace {

constexpr std::uint32_t kLogoBlue = 0x0271B2;  // red 2, green 113, blue 178
// Rectangles are left, top, right, bottom in the form's client coordinates, as RectInParent
// reports them.
constexpr RECT kButton{120, 104, 195, 129};
constexpr RECT kImage{48, 24, 274, 66};
// The logo's own size; the test expects it unscaled at the image box's top-left, covering x
// 48..264 and y 24..55 of the 226 by 42 box.
constexpr int kLogoWidth = 217;
constexpr int kLogoHeight = 32;

void ExpectRect(const RECT& actual, const RECT& expected, const char* what) {
    EXPECT_EQ(actual.left, expected.left) << what;
    EXPECT_EQ(actual.top, expected.top) << what;
    EXPECT_EQ(actual.right, expected.right) << what;
    EXPECT_EQ(actual.bottom, expected.bottom) << what;
}

bool InLogo(int x, int y) {
    return x >= kImage.left && x < kImage.left + kLogoWidth && y >= kImage.top &&
           y < kImage.top + kLogoHeight;
}

// Each of the three channels is checked alone against the range between a's and b's channel, with
// 2 levels of slack; with channels 178 and 240, any value from 176 to 242 passes.
bool Between(std::uint32_t value, std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int v = (value >> shift) & 0xFF;
        const int low = std::min((a >> shift) & 0xFF, (b >> shift) & 0xFF);
        const int high = std::max((a >> shift) & 0xFF, (b >> shift) & 0xFF);
        if (v < low - 2 || v > high + 2) return false;
    }
    return true;
}

// All tests share one installer started once for the suite; the closing test must run last, which
// holds in GoogleTest's declaration order unless tests are shuffled.
class InstallerWindow : public testing::Test {
protected:
    static void SetUpTestSuite() {
        process.emplace(driver::Process::Start(driver::ProgramUnderTest()));
        form = driver::WaitForWindow(process->Id(), L"TForm", "Instalador Tarvelo");
    }
    static void TearDownTestSuite() { process.reset(); }

    static HWND Button() { return driver::Child(form, L"Button", "Instalar"); }
    static HWND Image() {
        const std::vector<HWND> images = driver::Children(form, L"TImage");
        // A wrong number of image controls throws, which GoogleTest reports as a failure of the
        // calling test.
        if (images.size() != 1) throw driver::DriverError("expected one image box");
        return images.front();
    }

    static inline std::optional<driver::Process> process;
    static inline HWND form = nullptr;
};

TEST_F(InstallerWindow, OpensAtItsDesignedPlaceWithItsClientSize) {
    const RECT window = driver::WindowRectOnScreen(form);
    EXPECT_EQ(window.left, 520);
    EXPECT_EQ(window.top, 196);
    RECT client{};
    ::GetClientRect(form, &client);
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 152);
    EXPECT_EQ(driver::WindowText(form), "Instalador Tarvelo");
}

TEST_F(InstallerWindow, IsAToolWindowWithASizeableFrameOwnedByTheTitledApplicationWindow) {
    const LONG_PTR style = ::GetWindowLongPtrW(form, GWL_STYLE);
    const LONG_PTR exStyle = ::GetWindowLongPtrW(form, GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(exStyle & WS_EX_APPWINDOW);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME),
              WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    // No task-bar button of its own: the application's window owns it and carries the title.
    const HWND owner = ::GetWindow(form, GW_OWNER);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(driver::WindowText(owner), "Tarvelo");
    EXPECT_FALSE(::GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(::IsWindowVisible(owner));
}

TEST_F(InstallerWindow, ControlsSitAtTheirDesignedPlaces) {
    ExpectRect(driver::RectInParent(Button()), kButton, "button");
    EXPECT_TRUE(::IsWindowEnabled(Button()));
    ExpectRect(driver::RectInParent(Image()), kImage, "image box");
}

TEST_F(InstallerWindow, LogoShowsInTheImageBoxTopLeftOverTheBackground) {
    // The window's background, where no control is.
    driver::Pixels pixels;
    int blue = 0;
    // The logo may be painted after the window appears, so the capture is retried until it holds
    // any logo blue, up to 50 tries 100 ms apart.
    for (int attempt = 0; attempt < 50 && blue == 0; ++attempt, ::Sleep(100)) {
        pixels = driver::CaptureClient(form);
        blue = static_cast<int>(std::count(pixels.values.begin(), pixels.values.end(), kLogoBlue));
    }
    ASSERT_EQ(pixels.width, 320);
    ASSERT_EQ(pixels.height, 152);
    // Pixel 4,4 lies outside both the button and the image box rectangles, so it gives the
    // window's background colour.
    const std::uint32_t background = pixels.At(4, 4);
    EXPECT_NE(background, kLogoBlue);
    EXPECT_GT(blue, 200) << "the logo is not on the screen";
    // Each kind of fault is counted, and its first place named.
    struct Fault {
        int count = 0;
        std::string first;
        void Add(int x, int y) {
            if (count++ == 0) first = std::to_string(x) + "," + std::to_string(y);
        }
    } blueOutside, notBlended, boxNotBackground;
    int transparent = 0;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t value = pixels.At(x, y);
            if (value == kLogoBlue) {
                if (!InLogo(x, y)) blueOutside.Add(x, y);
            } else if (InLogo(x, y)) {
                // Transparent or partly transparent logo pixels blend into the background.
                if (!Between(value, kLogoBlue, background)) notBlended.Add(x, y);
                // Logo-area pixels equal to the background show that transparency lets the
                // background through.
                transparent += value == background;
            } else if (x >= kImage.left && x < kImage.right && y >= kImage.top &&
                       y < kImage.bottom) {
                // This is the box beyond the logo, x 265..273 or y 56..65, where only background
                // may show.
                if (value != background) boxNotBackground.Add(x, y);
            }
        }
    }
    EXPECT_EQ(blueOutside.count, 0)
        << "logo blue outside the logo's place, first at " << blueOutside.first;
    EXPECT_EQ(notBlended.count, 0) << "logo pixels that are no blend of blue and background, "
                                   << "first at " << notBlended.first;
    EXPECT_EQ(boxNotBackground.count, 0) << "image box beside the logo not in the background, "
                                         << "first at " << boxNotBackground.first;
    EXPECT_GT(transparent, 0) << "the logo's transparent pixels do not show the background";
}

TEST_F(InstallerWindow, ResizingMovesNoControl) {
    const RECT before = driver::WindowRectOnScreen(form);
    // Growing the frame by 120 by 80 grows the client area by the same, from 320 by 152 to 440 by
    // 232, since the frame's thickness does not change; the size is put back afterwards for the
    // tests that follow.
    ASSERT_TRUE(::SetWindowPos(form, nullptr, 0, 0, before.right - before.left + 120,
                               before.bottom - before.top + 80,
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    RECT client{};
    ::GetClientRect(form, &client);
    EXPECT_EQ(client.right, 440);
    EXPECT_EQ(client.bottom, 232);
    // The rectangles must equal the designed ones, so neither control moves or stretches with the
    // window.
    ExpectRect(driver::RectInParent(Button()), kButton, "button after resize");
    ExpectRect(driver::RectInParent(Image()), kImage, "image box after resize");
    ::SetWindowPos(form, nullptr, 0, 0, before.right - before.left, before.bottom - before.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TEST_F(InstallerWindow, ClosingTheWindowEndsTheProcessWithExitCode0) {
    // The close is posted, so the test waits up to kWaitMs for the process to end by itself; exit
    // code 0 tells a normal shutdown from the destructor's kill, which uses 1.
    driver::CloseWithCloseBox(form);
    const std::optional<DWORD> code = process->Wait();
    ASSERT_TRUE(code.has_value()) << "still running after the window was closed";
    EXPECT_EQ(*code, 0u);
}

}  // namespace
