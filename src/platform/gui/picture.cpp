/*
 * DecodePng runs PNG bytes through the system imaging component. A factory makes a memory stream
 * over the caller's bytes, a PNG decoder reads frame 0, and a format converter turns it into
 * 32-bit premultiplied BGRA copied into a Bitmap. Each COM call goes through Check, so the first
 * failure raises EInvalidGraphic naming the step and its HRESULT. TPicture::LoadFromStoredData
 * splits stored data into class name and image bytes and accepts only the PNG class.
 */
#include "platform/gui/picture.h"

#include <windows.h>
#include <wincodec.h>
#include <wrl/client.h>

#include "platform/core/text.h"
#include "platform/gui/form_stream.h"

namespace platform {
namespace {

using Microsoft::WRL::ComPtr;

// Images larger than this on either side are refused rather than allocated.
constexpr UINT kMaxSide = 16384;

void Check(HRESULT result, const char* step) {
    if (SUCCEEDED(result)) return;
    throw EInvalidGraphic(std::string("PNG image: ") + step + " failed (error " +
                          HexText(static_cast<std::uint32_t>(result), 8) + ")");
}

}  // namespace

Bitmap DecodePng(std::span<const std::uint8_t> bytes) {
    // The stream takes a DWORD length, so larger spans are refused before the narrowing cast.
    if (bytes.size() > MAXDWORD) throw EInvalidGraphic("PNG image: too large");
    ComPtr<IWICImagingFactory> factory;
    Check(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                             IID_PPV_ARGS(&factory)),
          "creating the imaging factory");
    ComPtr<IWICStream> stream;
    Check(factory->CreateStream(&stream), "creating a stream");
    // The interface takes a non-const pointer; the bytes must outlive the stream and decoder,
    // which end with this call.
    Check(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                       static_cast<DWORD>(bytes.size())),
          "reading the bytes");
    ComPtr<IWICBitmapDecoder> decoder;
    Check(factory->CreateDecoder(GUID_ContainerFormatPng, nullptr, &decoder),
          "creating the decoder");
    Check(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand), "decoding");
    ComPtr<IWICBitmapFrameDecode> frame;
    Check(decoder->GetFrame(0, &frame), "decoding the frame");
    ComPtr<IWICFormatConverter> converter;
    Check(factory->CreateFormatConverter(&converter), "creating the converter");
    Check(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone,
                                nullptr, 0.0, WICBitmapPaletteTypeCustom),
          "converting the pixels");
    UINT width = 0;
    UINT height = 0;
    Check(converter->GetSize(&width, &height), "reading the size");
    // The bound caps the allocation at 16384 by 16384 pixels of four bytes, one gibibyte.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        throw EInvalidGraphic("PNG image: unsupported size");
    }
    Bitmap bitmap;
    bitmap.width = static_cast<int>(width);
    bitmap.height = static_cast<int>(height);
    bitmap.pixels.resize(static_cast<std::size_t>(width) * height);
    // The stride is four bytes a pixel with no padding: 100 by 50 pixels give a 400-byte stride
    // and a 20000-byte buffer.
    Check(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(bitmap.pixels.size() * 4),
                                reinterpret_cast<BYTE*>(bitmap.pixels.data())),
          "copying the pixels");
    return bitmap;
}

void TPicture::LoadFromStoredData(std::span<const std::uint8_t> data) {
    PictureData stored = ReadPictureData(data);
    if (stored.className != "TPortableNetworkGraphic") {
        throw EReadError("Unknown picture class \"" + stored.className + "\"");
    }
    // Both members are assigned only after decoding succeeds, so a failing load leaves the
    // previous picture unchanged.
    bitmap_ = DecodePng(stored.image);
    className_ = std::move(stored.className);
}

}  // namespace platform
