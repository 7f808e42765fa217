// Drives the installer as a person would: presses "Instalar", reads and answers each box, and
// writes what it saw, one line an event, to a transcript that the scenario runner checks.
//
// install_driver [--pause-dir DIR] INSTALLER TRANSCRIPT REQUESTS-LOG STEP...
//   click          press "Instalar"
//   box:ANSWER     wait for the next box, record it, answer ok | cancel | esc | close
//   state          record whether "Instalar" is enabled
//   signal:PATH    create the file PATH (tells the runner a point was reached)
//   wait:PATH      wait until the file PATH exists (the runner's go-ahead)
//   close          close the installer window with its close box
//   exit           wait for the installer to end and record its exit code
//   watch          record each box a person answers, until the installer ends
// With --pause-dir, the driver stops at the window and at each box before answering it: it
// writes DIR\pause-N ("name left top width height") and goes on once DIR\resume-N exists, so
// that a screenshot can be taken.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "driver.h"

namespace {

constexpr DWORD kStepWaitMs = 60000;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Line breaks and backslashes escaped, so that every event stays on one line.
std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

std::string Join(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : separator) + part;
    return out;
}

bool FileExists(const std::string& path) {
    return GetFileAttributesW(driver::WindowsPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

class InstallDriver {
public:
    InstallDriver(driver::Process& installer, UniqueFile transcript, std::string requestsLog,
                  std::string pauseDir)
        : installer_(installer),
          transcript_(std::move(transcript)),
          requestsLog_(std::move(requestsLog)),
          pauseDir_(std::move(pauseDir)) {}

    void Step(const std::string& step) {
        if (step == "click") {
            PostMessageW(Button(), BM_CLICK, 0, 0);
        } else if (step == "state") {
            Window();
            Record("state button=" + ButtonState());
        } else if (step == "close") {
            driver::CloseWithCloseBox(Window());
        } else if (step == "exit") {
            const auto code = installer_.Wait(kStepWaitMs);
            Record(code ? "exit " + std::to_string(*code) : "exit timeout");
        } else if (step == "watch") {
            Watch();
        } else if (step.starts_with("box:")) {
            Answer(RecordBox(driver::WaitForBox(installer_.Id(), kStepWaitMs)), step.substr(4));
        } else if (step.starts_with("signal:")) {
            UniqueFile(_wfopen(driver::WindowsPath(step.substr(7)).c_str(), L"wb"));
        } else if (step.starts_with("wait:")) {
            if (!driver::WaitUntil([&] { return FileExists(step.substr(5)); }, kStepWaitMs))
                throw driver::DriverError("no go-ahead at " + step.substr(5));
        } else {
            throw driver::DriverError("unknown step " + step);
        }
    }

private:
    // The installer window, waited for the first time it is needed; a run that fails at
    // start-up shows a box and never a window.
    HWND Window() {
        if (!window_) {
            window_ =
                driver::WaitForWindow(installer_.Id(), nullptr, "Instalador Tarvelo", kStepWaitMs);
            Pause("window", window_);
        }
        return window_;
    }

    HWND Button() {
        if (!button_) button_ = driver::Child(Window(), L"Button", "Instalar");
        return button_;
    }

    std::string ButtonState() {
        if (!window_) return "none";
        return IsWindowEnabled(Button()) ? "enabled" : "disabled";
    }

    void Record(const std::string& line) {
        std::fprintf(transcript_.get(), "%s\n", line.c_str());
        std::fflush(transcript_.get());
    }

    // The requests the icon server has logged so far, one line each.
    int RequestsSeen() const {
        const UniqueFile log(_wfopen(driver::WindowsPath(requestsLog_).c_str(), L"rb"));
        int lines = 0;
        for (int c; log && (c = std::fgetc(log.get())) != EOF;) lines += c == '\n';
        return lines;
    }

    // Stops until the runner has taken its screenshot of the window.
    void Pause(const std::string& name, HWND window) {
        if (pauseDir_.empty()) return;
        const std::string number = std::to_string(++pauses_);
        const RECT r = driver::WindowRectOnScreen(window);
        {
            const UniqueFile pause(
                _wfopen(driver::WindowsPath(pauseDir_ + "\\pause-" + number).c_str(), L"wb"));
            if (!pause) throw driver::DriverError("cannot write to " + pauseDir_);
            std::fprintf(pause.get(), "%s %ld %ld %ld %ld\n", name.c_str(), r.left, r.top,
                         r.right - r.left, r.bottom - r.top);
        }
        const std::string resume = pauseDir_ + "\\resume-" + number;
        driver::WaitUntil([&] { return FileExists(resume); }, kStepWaitMs);
    }

    HWND RecordBox(HWND box) {
        // Give a program that does its work before the box the time to show its hand.
        Sleep(300);
        const driver::BoxContent content = driver::ReadBox(box);
        Record("box \"" + Escape(Join(content.texts, "|")) + "\" buttons=" +
               Join(content.buttons, ",") + " icon=" + (content.icon ? "yes" : "no") +
               " button=" + ButtonState() + " requests=" + std::to_string(RequestsSeen()));
        Pause("box", box);
        return box;
    }

    void Answer(HWND box, const std::string& answer) {
        if (answer == "ok")
            driver::PressButton(box, "&OK");
        else if (answer == "cancel")
            driver::PressButton(box, "Cancel");
        else if (answer == "esc")
            driver::PressKey(box, VK_ESCAPE);
        else if (answer == "close")
            driver::CloseWithCloseBox(box);
        else
            throw driver::DriverError("unknown answer " + answer);
        if (!driver::WaitGone(box, kStepWaitMs)) throw driver::DriverError("the box stayed");
    }

    // A person at the keyboard answers; each box is recorded as it comes.
    void Watch() {
        Window();
        while (installer_.Running()) {
            const std::vector<HWND> boxes = driver::TopWindows(installer_.Id(), L"#32770");
            if (boxes.empty()) {
                Sleep(50);
                continue;
            }
            const HWND box = RecordBox(boxes.front());
            while (IsWindow(box) && IsWindowVisible(box)) Sleep(50);
        }
        const auto code = installer_.Wait(0);
        Record(code ? "exit " + std::to_string(*code) : "exit unknown");
    }

    driver::Process& installer_;
    UniqueFile transcript_;
    std::string requestsLog_;
    std::string pauseDir_;
    HWND window_ = nullptr;
    HWND button_ = nullptr;
    int pauses_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string pauseDir;
    if (args.size() >= 2 && args[0] == "--pause-dir") {
        pauseDir = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() < 3) {
        std::fprintf(stderr,
                     "usage: install_driver [--pause-dir DIR] INSTALLER TRANSCRIPT REQUESTS-LOG "
                     "STEP...\n");
        return 2;
    }
    UniqueFile transcript(_wfopen(driver::WindowsPath(args[1]).c_str(), L"wb"));
    if (!transcript) return 2;
    try {
        driver::Process installer = driver::Process::Start(args[0]);
        InstallDriver run(installer, std::move(transcript), args[2], pauseDir);
        for (std::size_t i = 3; i < args.size(); ++i) run.Step(args[i]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "install_driver: %s\n", e.what());
        return 1;
    }
}
