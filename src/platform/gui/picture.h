// TPicture: a picture read from its stored data (a PNG, class TPortableNetworkGraphic),
// decoded into premultiplied pixels.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/core/exception.h"
#include "platform/gui/bitmap.h"

namespace platform {

// Picture bytes that cannot be decoded.
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};

// Decodes PNG file bytes (with the system's imaging component; COM must be initialised).
// Raises EInvalidGraphic when they are not a PNG image.
Bitmap DecodePng(std::span<const std::uint8_t> bytes);

class TPicture {
public:
    // Reads a picture's stored data: the picture class name, then the image bytes. Raises
    // EReadError for an unknown picture class or malformed data, EInvalidGraphic for an image
    // that does not decode.
    void LoadFromStoredData(std::span<const std::uint8_t> data);

    const std::string& GraphicClassName() const { return className_; }
    int Width() const { return bitmap_.width; }
    int Height() const { return bitmap_.height; }
    const Bitmap& Pixels() const { return bitmap_; }

private:
    std::string className_;
    Bitmap bitmap_;
};

}  // namespace platform
