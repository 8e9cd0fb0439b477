#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "base/bytes.h"

namespace kestrel::gfx {

/// Red, green, blue and alpha, in this order and not premultiplied.
inline constexpr int kBytesPerPixel = 4;

/// Pixels in rows from top to bottom, without padding: four bytes each in an image, one each in an alpha plane.
struct ImageData {
    int width = 0;
    int height = 0;
    Bytes pixels;

    std::size_t pixelCount() const {
        return width > 0 && height > 0 ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) : 0;
    }

    /// Whether it has a size and four bytes for each of its pixels.
    bool holdsRgba() const { return pixelCount() > 0 && pixels.size() / kBytesPerPixel >= pixelCount(); }
};

/// A mask image for hit tests: three bytes a pixel (red, green, blue), rows from top to bottom.
struct HitMask {
    int width = 0;
    int height = 0;
    Bytes rgb;
};

/// A block from `allocateLarge`, which `freeLarge` frees.
struct FreeLargeBlock {
    void operator()(std::uint8_t* block) const;
};
using LargeBlock = std::unique_ptr<std::uint8_t, FreeLargeBlock>;

/// Pixels of an image as the decoder left them, four bytes each and rows without padding, held without a copy.
class DecodedImage {
public:
    int width = 0;
    int height = 0;

    DecodedImage() = default;
    /// `pixels` holds at least four bytes for each pixel.
    DecodedImage(int imageWidth, int imageHeight, LargeBlock pixels);

    /// False when decoding failed.
    explicit operator bool() const { return pixels_ != nullptr; }
    std::span<std::uint8_t> pixels() const;

private:
    LargeBlock pixels_;
};

/// Decodes a PNG or a JPEG file of any depth.
DecodedImage decodePixels(ByteView file);

/// As `decodePixels`, every file through the general decoder, which `decodePixels` spares the commonest pictures.
DecodedImage decodeWithStb(ByteView file);

struct ImageSize {
    int width = 0;
    int height = 0;

    std::size_t pixelCount() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }
};

/// The size that a PNG or JPEG file's header gives, without decoding it; nothing when there is none or it is empty.
std::optional<ImageSize> imageSizeOf(ByteView file);

/// As `decodePixels`, into an image of its own. Leaves `image` as it was on failure.
[[nodiscard]] bool decodeImage(ByteView file, ImageData& image);

/// The bytes of a PNG file; none on failure.
Bytes encodePng(const ImageData& image);

}  // namespace kestrel::gfx
