// formc: compiles a window's text form to the binary form stream, and checks or shows a stream.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/exception.h"
#include "platform/gui/form_stream.h"
#include "platform/gui/form_text.h"

namespace {

// Runs a command-line tool with three modes chosen in Run from the argument count and a leading
// flag: compile parses a text form and writes it as a binary form stream, --check reads a stream
// and a text form and succeeds only when both give equal FormObjects, and --dump prints a stream
// as text. Read and parse failures come back as EReadError with the file's path prefixed, and
// write failures as EWriteError; main reports any std::exception and exits 1, while bad arguments
// print the usage and exit 2.
constexpr const char* kUsage =
    "usage: formc FORM.lfm STREAM       compile the text form into a binary form stream\n"
    "       formc --check STREAM FORM.lfm  succeed when the stream holds exactly the text form\n"
    "       formc --dump STREAM            print a binary form stream as text\n";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw platform::EReadError("cannot open " + path);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Binary mode keeps the bytes as stored; bad() then separates a failed read from simply
    // reaching the end.
    if (in.bad()) throw platform::EReadError("cannot read " + path);
    return data;
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    const std::string data = ReadFile(path);
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

platform::FormObject ParseFile(const std::string& path) {
    // The error is rethrown with the path added so the message names the file; other exception
    // types pass through unchanged.
    try {
        return platform::ParseFormText(ReadFile(path));
    } catch (const platform::EReadError& e) {
        throw platform::EReadError(path + ": " + e.what());
    }
}

platform::FormObject ReadStreamFile(const std::string& path) {
    try {
        return platform::ReadFormStream(ReadBytes(path));
    } catch (const platform::EReadError& e) {
        throw platform::EReadError(path + ": " + e.what());
    }
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& data) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
        // flush also reports any earlier failure of the write.
        if (out.flush()) return;
    }
    // The block above has already closed the stream, so a partial output file can be removed
    // rather than left behind.
    std::remove(path.c_str());
    throw platform::EWriteError("cannot write " + path);
}

int Run(const std::vector<std::string>& args) {
    if (args.size() == 3 && args[0] == "--check") {
        const platform::FormObject stream = ReadStreamFile(args[1]);
        const platform::FormObject text = ParseFile(args[2]);
        if (stream == text) return 0;
        std::cerr << "formc: " << args[1] << " does not hold the form of " << args[2]
                  << "\n--- the stream holds:\n"
                  << platform::WriteFormText(stream) << "--- the text form says:\n"
                  << platform::WriteFormText(text);
        return 1;
    }
    if (args.size() == 2 && args[0] == "--dump") {
        std::cout << platform::WriteFormText(ReadStreamFile(args[1]));
        return 0;
    }
    // An unknown flag such as --help is not taken as a file name and falls through to the usage.
    if (args.size() == 2 && !args[0].starts_with("--")) {
        WriteFile(args[1], platform::WriteFormStream(ParseFile(args[0])));
        return 0;
    }
    std::cerr << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::cerr << "formc: " << e.what() << '\n';
        return 1;
    }
}
