// Fuzz target: the form-stream and picture-data readers take any bytes without a crash, and
// what they read survives a write and a second read unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <variant>
#include <vector>

#include "platform/core/exception.h"
#include "platform/gui/form_stream.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void CheckPicture(std::span<const std::uint8_t> data) {
    try {
        const platform::PictureData picture = platform::ReadPictureData(data);
        // The picture layout has one encoding: the bytes come back exactly.
        const platform::FormBinary written = platform::WritePictureData(picture);
        Require(std::equal(written.begin(), written.end(), data.begin(), data.end()));
    } catch (const platform::EReadError&) {
    }
}

void CheckPictures(const platform::FormObject& object) {
    for (const platform::FormProperty& property : object.properties) {
        if (const auto* binary = std::get_if<platform::FormBinary>(&property.value)) {
            CheckPicture(*binary);
        }
    }
    for (const platform::FormObject& child : object.children) CheckPictures(child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    CheckPicture(input);
    platform::FormObject form;
    try {
        form = platform::ReadFormStream(input);
    } catch (const platform::EReadError&) {
        return 0;
    }
    // Anything read can be written (the writer throws on no tree the reader makes), and the
    // written stream reads back as the same tree and is in the writer's one canonical form.
    const std::vector<std::uint8_t> written = platform::WriteFormStream(form);
    const platform::FormObject again = platform::ReadFormStream(written);
    Require(again == form);
    Require(platform::WriteFormStream(again) == written);
    CheckPictures(form);
    return 0;
}
