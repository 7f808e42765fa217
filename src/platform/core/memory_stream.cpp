/*
 * Storage growth and appends for TMemoryStream: Write grows the capacity through Reserve, which
 * reallocs the block.
 */
#include "platform/core/memory_stream.h"

#include <cstring>
#include <new>

namespace platform {

void TMemoryStream::Reserve(std::size_t capacity) {
    if (capacity <= capacity_) return;
    void* grown = std::realloc(data_.get(), capacity);
    if (!grown) throw std::bad_alloc();
    // realloc has already freed or moved the old block, so ownership is released without freeing
    // before the new pointer is taken.
    data_.release();
    data_.reset(static_cast<std::uint8_t*>(grown));
    capacity_ = capacity;
}

void TMemoryStream::Write(const void* data, std::size_t count) {
    if (count == 0) return;
    // Example: capacity 4096, size 4000, count 200 gives needed 4200 and grown 6144.
    if (count > capacity_ - size_) {
        if (count > SIZE_MAX - size_) throw std::bad_alloc();
        const std::size_t needed = size_ + count;
        // Grow by half again: fewer copies than exact growth, less slack than doubling.
        std::size_t grown = capacity_ + capacity_ / 2;
        if (grown < needed || grown < capacity_) grown = needed;
        Reserve(grown < 4096 ? 4096 : grown);
    }
    std::memcpy(data_.get() + size_, data, count);
    size_ += count;
}

void TMemoryStream::Clear() {
    data_.reset();
    size_ = 0;
    capacity_ = 0;
}

}  // namespace platform
