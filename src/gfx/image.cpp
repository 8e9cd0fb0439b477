#include "gfx/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <memory>
#include <utility>

namespace kestrel::gfx {

bool decodeImage(ByteView file, ImageData& image) {
    if (file.empty() || !std::in_range<int>(file.size())) return false;

    ImageData decoded;
    int channelsInFile = 0;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &decoded.width, &decoded.height,
                              &channelsInFile, kBytesPerPixel),
        &stbi_image_free);
    if (!pixels) return false;

    decoded.pixels.assign(pixels.get(), pixels.get() + decoded.pixelCount() * kBytesPerPixel);
    image = std::move(decoded);
    return true;
}

Bytes encodePng(const ImageData& image) {
    if (!image.holdsRgba()) return {};

    Bytes file;
    const auto append = [](void* target, void* data, int size) {
        Bytes& bytes = *static_cast<Bytes*>(target);
        const auto* first = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), first, first + size);
    };
    const bool written = stbi_write_png_to_func(append, &file, image.width, image.height, kBytesPerPixel,
                                                image.pixels.data(), image.width * kBytesPerPixel) != 0;
    if (!written) return {};
    return file;
}

}  // namespace kestrel::gfx
