/*
 * Replaces the alpha channel of a map picture with the strongest alpha of a set of masks and
 * leaves its colours alone. Taking the maximum makes the order of the masks irrelevant and keeps
 * overlaps from adding up.
 */
#include "games/orv2/color_mask.h"

#include <algorithm>

namespace kestrel::game::orv2 {
namespace {

constexpr std::size_t kAlpha = 3;

// The index of a pixel's alpha byte: in a picture 10 wide, x = 2 and y = 1 give (10 + 2) * 4 + 3 =
// 51.
std::size_t alphaAt(const gfx::ImageData& image, int x, int y) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) *
               gfx::kBytesPerPixel +
           kAlpha;
}

}  // namespace

void composeColorMask(gfx::ImageData& map, const std::vector<gfx::ImageData>& masks) {
    if (!map.holdsRgba()) return;
    for (std::size_t i = kAlpha; i < map.pixelCount() * gfx::kBytesPerPixel; i += gfx::kBytesPerPixel) {
        map.pixels[i] = 0;
    }
    for (const gfx::ImageData& mask : masks) {
        if (!mask.holdsRgba()) continue;
        const int height = std::min(map.height, mask.height);
        const auto width = static_cast<std::size_t>(std::min(map.width, mask.width));
        for (int y = 0; y < height; ++y) {
            // Both pictures are aligned at the top left, but each row is located by its own width,
            // since the widths may differ.
            std::uint8_t* to = map.pixels.data() + alphaAt(map, 0, y);
            const std::uint8_t* from = mask.pixels.data() + alphaAt(mask, 0, y);
            for (std::size_t x = 0; x < width; ++x, to += gfx::kBytesPerPixel, from += gfx::kBytesPerPixel) {
                *to = std::max(*to, *from);
            }
        }
    }
}

}  // namespace kestrel::game::orv2
