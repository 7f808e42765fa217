// Test helper: PNG file bytes made with the system's imaging component.
#pragma once

#include <windows.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace platform::test {

// Encodes top-down rows of straight (not premultiplied) 0xAARRGGBB pixels as a PNG.
inline std::vector<std::uint8_t> EncodePng(int width, int height,
                                           std::vector<std::uint32_t> pixels) {
    using Microsoft::WRL::ComPtr;
    auto check = [](HRESULT result) {
        if (FAILED(result)) throw std::runtime_error("PNG encoding failed");
    };
    ComPtr<IWICImagingFactory> factory;
    check(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                             IID_PPV_ARGS(&factory)));
    ComPtr<IStream> stream;
    check(::CreateStreamOnHGlobal(nullptr, TRUE, &stream));
    ComPtr<IWICBitmapEncoder> encoder;
    check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder));
    check(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache));
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> options;
    check(encoder->CreateNewFrame(&frame, &options));
    check(frame->Initialize(options.Get()));
    check(frame->SetSize(width, height));
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    check(frame->SetPixelFormat(&format));
    if (format != GUID_WICPixelFormat32bppBGRA) throw std::runtime_error("no BGRA PNG encoding");
    check(frame->WritePixels(height, width * 4, UINT(pixels.size() * 4),
                             reinterpret_cast<BYTE*>(pixels.data())));
    check(frame->Commit());
    check(encoder->Commit());
    STATSTG stat{};
    check(stream->Stat(&stat, STATFLAG_NONAME));
    std::vector<std::uint8_t> bytes(std::size_t(stat.cbSize.QuadPart));
    check(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr));
    ULONG read = 0;
    check(stream->Read(bytes.data(), ULONG(bytes.size()), &read));
    bytes.resize(read);
    return bytes;
}

}  // namespace platform::test
