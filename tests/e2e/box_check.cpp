// Drives the box probe from another process: a message box's non-ASCII text as shown, the
// other windows disabled while it is up, and the exception report's text, OK, Cancel, Esc
// and close box. Argument: the probe exe.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "driver.h"
#include "driver_main.h"

namespace {

const char* const kReportText =
    "Unable to create file \"C:\\ProgramData\\Tarvelo 3\\Tarvelo.ico\".\r\n\r\n"
    "Press OK to ignore and risk data corruption.\r\nPress Cancel to kill the program.";

// A probe with its marker file in a fresh temporary name.
struct Probe {
    Probe()
        : marker(TempName()),
          process(driver::Process::Start(driver::ProgramUnderTest(), {marker})) {
        form = driver::WaitForWindow(process.Id(), L"TForm", "Probe");
    }
    ~Probe() { ::DeleteFileA(marker.c_str()); }

    HWND Press(const char* caption) {
        ::PostMessageW(driver::Child(form, L"Button", caption), BM_CLICK, 0, 0);
        return driver::WaitForBox(process.Id());
    }
    std::string Marker() const {
        std::ifstream file(marker, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    static std::string TempName() {
        char folder[MAX_PATH];
        char name[MAX_PATH];
        ::GetTempPathA(MAX_PATH, folder);
        ::GetTempFileNameA(folder, "box", 0, name);
        ::DeleteFileA(name);
        return name;
    }

    std::string marker;
    driver::Process process;
    HWND form = nullptr;
};

TEST(ShownMessage, ShowsNonAsciiTextAsItsUtf8SourceWhileTheOtherWindowsAreDisabled) {
    Probe run;
    const HWND box = run.Press("Message");
    const driver::BoxContent content = driver::ReadBox(box);
    EXPECT_EQ(content.caption, "Tarvelo");
    EXPECT_EQ(content.texts,
              std::vector<std::string>{"Aguade enquanto o instalador \xC3\xA9 executado..."});
    EXPECT_EQ(content.buttons, std::vector<std::string>{"&OK"});
    EXPECT_FALSE(content.icon);
    EXPECT_FALSE(::IsWindowEnabled(run.form));
    EXPECT_FALSE(::IsWindowEnabled(::GetWindow(run.form, GW_OWNER)));
    driver::PressButton(box, "&OK");
    EXPECT_TRUE(driver::WaitGone(box));
    EXPECT_TRUE(driver::WaitUntil([&] {
        return ::IsWindowEnabled(run.form) && ::IsWindowEnabled(::GetWindow(run.form, GW_OWNER));
    })) << "the windows were not enabled again";
    EXPECT_TRUE(run.process.Running());
}

TEST(ExceptionReport, OkGoesOnAndCancelFinalisesAndExitsWithCode0) {
    Probe run;
    HWND box = run.Press("Throw");
    const driver::BoxContent content = driver::ReadBox(box);
    EXPECT_EQ(content.caption, "Tarvelo");
    EXPECT_EQ(content.texts, std::vector<std::string>{kReportText});
    EXPECT_EQ(content.buttons, (std::vector<std::string>{"&OK", "Cancel"}));
    EXPECT_EQ(content.defaultButton, "&OK");
    EXPECT_TRUE(content.icon);

    driver::PressButton(box, "&OK");
    ASSERT_TRUE(driver::WaitGone(box));
    EXPECT_FALSE(run.process.Wait(500).has_value()) << "OK ended the program";
    EXPECT_TRUE(driver::WaitUntil([&] { return ::IsWindowEnabled(run.form) != FALSE; }));

    box = run.Press("Throw");
    driver::PressButton(box, "Cancel");
    EXPECT_EQ(run.process.Wait(), std::optional<DWORD>(0));
    EXPECT_EQ(run.Marker(), "finalised");
}

TEST(ExceptionReport, EscAndTheCloseBoxEndTheProgramLikeCancel) {
    const struct {
        const char* way;
        std::function<void(HWND)> dismiss;
    } ways[] = {
        {"Esc", [](HWND box) { driver::PressKey(box, VK_ESCAPE); }},
        {"close box", [](HWND box) { driver::CloseWithCloseBox(box); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        Probe run;
        way.dismiss(run.Press("Throw"));
        EXPECT_EQ(run.process.Wait(), std::optional<DWORD>(0));
        EXPECT_EQ(run.Marker(), "finalised");
    }
}

}  // namespace
