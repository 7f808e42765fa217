// TMemoryStream: a growable byte buffer, saved to a file in one write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace platform {

class TMemoryStream {
public:
    TMemoryStream() = default;
    TMemoryStream(const TMemoryStream&) = delete;
    TMemoryStream& operator=(const TMemoryStream&) = delete;

    // Appends bytes at the end. Throws std::bad_alloc when memory runs out.
    void Write(const void* data, std::size_t count);
    // Makes room for a total of `capacity` bytes without changing the size.
    void Reserve(std::size_t capacity);
    // Empties the stream and gives its memory back.
    void Clear();

    const std::uint8_t* Memory() const { return data_.get(); }
    std::size_t Size() const { return size_; }
    std::size_t Capacity() const { return capacity_; }

    // Writes the whole stream to a new or emptied file (Windows only). Raises EFCreateError
    // "Unable to create file "<path>"" when the file cannot be created and EWriteError
    // "Stream write error" on a short write.
    void SaveToFile(const std::string& fileName) const;

private:
    struct Free {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<std::uint8_t, Free> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace platform
