/*
 * Turns image files into four-byte pixels and back into PNG. Decoding tries the PNG decoder first
 * where vector unfiltering is available and falls back to stb for whatever that one declines.
 * Decoded pixels stay in the block the decoder allocated, and only `decodeImage` copies them into
 * an ordinary byte buffer.
 */
#include "gfx/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <utility>

#include "base/large_blocks.h"
#include "gfx/png_decoder.h"
#include "gfx/png_unfilter.h"

namespace kestrel::gfx {

std::span<std::uint8_t> DecodedImage::pixels() const {
    if (!pixels_) return {};
    // Widened before multiplying, so that a large picture does not overflow int.
    return {pixels_.get(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel};
}

void FreeLargeBlock::operator()(std::uint8_t* block) const {
    freeLarge(block);
}

DecodedImage::DecodedImage(int imageWidth, int imageHeight, LargeBlock pixels)
    : width(imageWidth), height(imageHeight), pixels_(std::move(pixels)) {}

DecodedImage decodeWithStb(ByteView file) {
    // stb takes the length as an int, so a longer file is refused rather than cut short by the
    // cast.
    if (file.empty() || !std::in_range<int>(file.size()) || pngDataRunsPastTheEnd(file)) return {};
    int width = 0;
    int height = 0;
    int channelsInFile = 0;
    // The build gives the decoder `allocateLarge` and `freeLarge` for its memory.
    LargeBlock pixels(stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height,
                                            &channelsInFile, kBytesPerPixel));
    // `pixels` already owns the block, so returning early frees it.
    if (!pixels || width <= 0 || height <= 0) return {};
    return {width, height, std::move(pixels)};
}

DecodedImage decodePixels(ByteView file) {
    if (!unfiltersWithVectors()) return decodeWithStb(file);
    // An empty result here is not yet a failure, as stb still gets its turn.
    if (DecodedImage image = decodeTruecolourPng(file)) return image;
    return decodeWithStb(file);
}

std::optional<ImageSize> imageSizeOf(ByteView file) {
    if (file.empty() || !std::in_range<int>(file.size())) return std::nullopt;
    ImageSize size;
    int channels = 0;
    if (stbi_info_from_memory(file.data(), static_cast<int>(file.size()), &size.width, &size.height, &channels) == 0) {
        return std::nullopt;
    }
    if (size.width <= 0 || size.height <= 0) return std::nullopt;
    return size;
}

bool decodeImage(ByteView file, ImageData& image) {
    const DecodedImage decoded = decodePixels(file);
    if (!decoded) return false;
    const std::span<const std::uint8_t> pixels = decoded.pixels();
    // The decoder's block is freed on return, so the pixels are copied; for a moment both copies
    // are in memory.
    image = ImageData{decoded.width, decoded.height, Bytes(pixels.begin(), pixels.end())};
    return true;
}

Bytes encodePng(const ImageData& image) {
    // stb reads width times height times 4 bytes without knowing the buffer's size, so a short
    // buffer must be stopped here.
    if (!image.holdsRgba()) return {};

    Bytes file;
    // Appends instead of assigning, so the file is whole however many pieces stb hands over.
    const auto append = [](void* target, void* data, int size) {
        Bytes& bytes = *static_cast<Bytes*>(target);
        const auto* first = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), first, first + size);
    };
    // The last argument is the distance between rows in bytes: 400 for a width of 100, as rows
    // have no padding.
    const bool written = stbi_write_png_to_func(append, &file, image.width, image.height, kBytesPerPixel,
                                                image.pixels.data(), image.width * kBytesPerPixel) != 0;
    if (!written) return {};
    return file;
}

}  // namespace kestrel::gfx
