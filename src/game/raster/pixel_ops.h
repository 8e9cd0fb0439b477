#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "gfx/image.h"

/// The per-pixel arithmetic of `pixel_raster.h`, inline so that the loops over a whole picture compile into one body.
/// The callers have checked the bounds; each function says which.
namespace kestrel::game::orv1::pixel {

/// A byte over 255, as a float division gives it: the table holds the same roundings.
inline constexpr std::array<float, 256> kByteFraction = [] {
    std::array<float, 256> fractions{};
    for (std::size_t i = 0; i < fractions.size(); ++i) fractions[i] = static_cast<float>(i) / 255.0F;
    return fractions;
}();

inline std::uint8_t* at(gfx::ImageData& image, int x, int y) {
    const auto index =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x);
    return image.pixels.data() + index * gfx::kBytesPerPixel;
}

inline const std::uint8_t* at(const gfx::ImageData& image, int x, int y) {
    const auto index =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x);
    return image.pixels.data() + index * gfx::kBytesPerPixel;
}

/// A channel of 0 to 1 as a byte, halves rounded up. NaN stays NaN through the clamp and is stored as 0.
[[gnu::always_inline]] inline std::uint8_t toByte(float value) {
    const float clamped = std::clamp(value, 0.0F, 1.0F);
    if (std::isnan(clamped)) return 0;
    // The same as lroundf for these values, since the fraction of a float below 256 is exact, but without a call.
    const float scaled = clamped * 255.0F;
    const int whole = static_cast<int>(scaled);
    return static_cast<std::uint8_t>(whole + (scaled - static_cast<float>(whole) >= 0.5F ? 1 : 0));
}

/// `std::floor` for a value that an int holds, without the call.
inline int floorInRange(float value) {
    const int truncated = static_cast<int>(value);
    return static_cast<float>(truncated) > value ? truncated - 1 : truncated;
}

/// Red, green, blue and a spare lane, so that each step runs on the three channels at once. Every lane does the
/// arithmetic of one channel alone, in the same order and rounding as a single float would.
using Channels = float __attribute__((vector_size(16)));

[[gnu::always_inline]] inline Channels fractions(const std::uint8_t* pixel) {
    return Channels{kByteFraction[pixel[0]], kByteFraction[pixel[1]], kByteFraction[pixel[2]], 0.0F};
}

/// Lays straight-alpha colour `a` over the four bytes at `pixel`.
[[gnu::always_inline]] inline void blend(std::uint8_t* pixel, Channels color, float a) {
    if (a <= 0.0F) return;
    if (a == 1.0F) {
        // Nothing of the pixel shows through: what lies under is weighed by 0 and the sum divided by 1.
        pixel[0] = toByte(color[0]);
        pixel[1] = toByte(color[1]);
        pixel[2] = toByte(color[2]);
        pixel[3] = toByte(1.0F);
        return;
    }
    const float destAlpha = kByteFraction[pixel[3]];
    const float inverse = 1.0F - a;
    const float outAlpha = destAlpha * inverse + a;
    if (outAlpha <= 0.0F) return;
    const Channels under = fractions(pixel) * destAlpha * inverse;
    const Channels mixed = (under + color * a) / outAlpha;
    pixel[0] = toByte(mixed[0]);
    pixel[1] = toByte(mixed[1]);
    pixel[2] = toByte(mixed[2]);
    pixel[3] = toByte(outAlpha);
}

[[gnu::always_inline]] inline void blend(std::uint8_t* pixel, float r, float g, float b, float a) {
    blend(pixel, Channels{r, g, b, 0.0F}, a);
}

struct Sample {
    Channels color{};
    float coverage = 0;
};

/// The bilinear sample at (x, y) of an image that holds its pixels. Any place is allowed.
[[gnu::always_inline]] inline Sample sample(const gfx::ImageData& image, float x, float y) {
    Sample sum;
    const float fx = x - 0.5F;
    const float fy = y - 0.5F;
    // A place far beyond the image has no neighbours; this also keeps the conversions below in range. (A floor above
    // -2 and below the size is a place from -1 on and below the size.)
    if (!(fx >= -1.0F && fy >= -1.0F && fx < static_cast<float>(image.width) &&
          fy < static_cast<float>(image.height))) {
        return sum;
    }
    const int x0 = floorInRange(fx);
    const int y0 = floorInRange(fy);
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const float rowWeights[2] = {1.0F - ty, ty};
    const float columnWeights[2] = {1.0F - tx, tx};
    if (x0 >= 0 && y0 >= 0 && x0 + 1 < image.width && y0 + 1 < image.height) {
        // All four neighbours are there. One of no weight adds exactly nothing, since every term is a finite number of
        // 0 or more, so none needs to be left out.
        const std::uint8_t* const top = at(image, x0, y0);
        const std::uint8_t* const bottom = at(image, x0, y0 + 1);
        const auto term = [](const std::uint8_t* p, float share, float& weight) {
            weight = kByteFraction[p[3]] * share;
            const Channels bytes{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]), 0.0F};
            return bytes * weight / 255.0F;
        };
        float w0 = 0, w1 = 0, w2 = 0, w3 = 0;
        const Channels t0 = term(top, rowWeights[0] * columnWeights[0], w0);
        const Channels t1 = term(top + gfx::kBytesPerPixel, rowWeights[0] * columnWeights[1], w1);
        const Channels t2 = term(bottom, rowWeights[1] * columnWeights[0], w2);
        const Channels t3 = term(bottom + gfx::kBytesPerPixel, rowWeights[1] * columnWeights[1], w3);
        // Summed in the order of the general case below, so the roundings are the same.
        sum.coverage = sum.coverage + w0 + w1 + w2 + w3;
        sum.color = sum.color + t0 + t1 + t2 + t3;
    } else {
        for (int row = 0; row < 2; ++row) {
            const int py = y0 + row;
            if (py < 0 || py >= image.height) continue;
            for (int column = 0; column < 2; ++column) {
                const int px = x0 + column;
                // A neighbour of no weight adds nothing; on pixel centres three of the four have none.
                if (rowWeights[row] * columnWeights[column] == 0.0F || px < 0 || px >= image.width) continue;
                const std::uint8_t* const p = at(image, px, py);
                const float weight = kByteFraction[p[3]] * (rowWeights[row] * columnWeights[column]);
                sum.coverage += weight;
                const Channels bytes{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]),
                                     0.0F};
                sum.color += bytes * weight / 255.0F;
            }
        }
    }
    if (sum.coverage > 0.0F) {
        sum.color /= sum.coverage;
    } else {
        sum = {};
    }
    return sum;
}

}  // namespace kestrel::game::orv1::pixel
