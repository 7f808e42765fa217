/*
 * Writes a TMemoryStream's bytes to a file with a single WriteFile call; the file is created or
 * truncated first, so an empty stream leaves an empty file.
 */
#include <windows.h>

#include "platform/core/exception.h"
#include "platform/core/handle.h"
#include "platform/core/memory_stream.h"

namespace platform {

void TMemoryStream::SaveToFile(const std::string& fileName) const {
    const UniqueHandle file =
        FileHandle(::CreateFileA(fileName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) throw EFCreateError("Unable to create file \"" + fileName + "\"");
    if (size_ == 0) return;
    DWORD written = 0;
    // WriteFile takes a DWORD count, so a larger stream is reported as a write error.
    if (size_ > MAXDWORD ||
        !::WriteFile(file.get(), data_.get(), static_cast<DWORD>(size_), &written, nullptr) ||
        written != size_) {
        throw EWriteError("Stream write error");
    }
}

}  // namespace platform
