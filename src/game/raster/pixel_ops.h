#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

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

/// Four pixels side by side, one to a lane. Every lane does the arithmetic of `blend` and `sample` for its own pixel,
/// in the same order and rounding, so a row handled four at a time gets the bytes of one handled pixel by pixel.
using Lanes = float __attribute__((vector_size(16)));
/// A comparison of lanes: -1 where it holds, 0 where not.
using LaneMask = int __attribute__((vector_size(16)));
/// Four pixels' bytes as they lie in memory, red in the lowest byte.
using LaneWords = unsigned __attribute__((vector_size(16)));

inline constexpr int kLanes = 4;
static_assert(std::endian::native == std::endian::little, "a pixel's four bytes are read as one word");

/// Masks hold only 0 and -1, so two halves of 64 bits tell it at once.
using MaskHalves = std::uint64_t __attribute__((vector_size(16)));

[[gnu::always_inline]] inline bool any(LaneMask mask) {
    const auto halves = std::bit_cast<MaskHalves>(mask);
    return (halves[0] | halves[1]) != 0;
}

[[gnu::always_inline]] inline bool all(LaneMask mask) {
    const auto halves = std::bit_cast<MaskHalves>(mask);
    return (halves[0] & halves[1]) == ~std::uint64_t{0};
}

/// `floorInRange` of each lane.
[[gnu::always_inline]] inline LaneMask floorLanes(Lanes value) {
    const LaneMask truncated = __builtin_convertvector(value, LaneMask);
    return truncated + (__builtin_convertvector(truncated, Lanes) > value);
}

[[gnu::always_inline]] inline LaneWords loadWords(const std::uint8_t* pixels) {
    LaneWords words;
    std::memcpy(&words, pixels, sizeof words);
    return words;
}

[[gnu::always_inline]] inline Lanes channel(LaneWords words, int index) {
    return __builtin_convertvector(std::bit_cast<LaneMask>((words >> (8 * index)) & 0xFFU), Lanes);
}

/// `kByteFraction` of a channel of each lane: the division gives the table's roundings.
[[gnu::always_inline]] inline Lanes channelFraction(LaneWords words, int index) {
    return channel(words, index) / 255.0F;
}

/// `toByte` of each lane.
[[gnu::always_inline]] inline LaneWords toBytes(Lanes value) {
    const LaneMask isNan = value != value;  // NOLINT(misc-redundant-expression): true in the lanes that hold NaN.
    Lanes clamped = value < 0.0F ? Lanes{} : value;
    clamped = 1.0F < clamped ? Lanes{} + 1.0F : clamped;
    clamped = isNan ? Lanes{} : clamped;
    const Lanes scaled = clamped * 255.0F;
    const LaneMask whole = __builtin_convertvector(scaled, LaneMask);
    const LaneMask roundUp = scaled - __builtin_convertvector(whole, Lanes) >= 0.5F;
    return std::bit_cast<LaneWords>(whole - roundUp);
}

/// `blend` of each lane where `use` is set, over the four pixels at `pixels`; the other lanes keep their bytes.
[[gnu::always_inline]] inline void blendLanes(std::uint8_t* pixels, Lanes r, Lanes g, Lanes b, Lanes a, LaneMask use) {
    const LaneWords under = loadWords(pixels);
    if (all((a == 1.0F) | ~use)) {
        // As in `blend`, nothing of the pixels shows through.
        const LaneWords covered = toBytes(r) | toBytes(g) << 8U | toBytes(b) << 16U | 0xFF000000U;
        const LaneWords result = use ? covered : under;
        std::memcpy(pixels, &result, sizeof result);
        return;
    }
    const Lanes destAlpha = channelFraction(under, 3);
    const Lanes inverse = 1.0F - a;
    const Lanes outAlpha = destAlpha * inverse + a;
    // Where the colour covers wholly, the pixel beneath is weighed by 0 and the sum divided by 1: the shortcut of
    // `blend` gives the same bytes.
    const Lanes mixedR = (channelFraction(under, 0) * destAlpha * inverse + r * a) / outAlpha;
    const Lanes mixedG = (channelFraction(under, 1) * destAlpha * inverse + g * a) / outAlpha;
    const Lanes mixedB = (channelFraction(under, 2) * destAlpha * inverse + b * a) / outAlpha;
    const LaneWords mixed = toBytes(mixedR) | toBytes(mixedG) << 8U | toBytes(mixedB) << 16U | toBytes(outAlpha) << 24U;
    const LaneMask change = use & ~(a <= 0.0F) & ~(outAlpha <= 0.0F);
    const LaneWords result = change ? mixed : under;
    std::memcpy(pixels, &result, sizeof result);
}

/// The bilinear samples of four places whose four neighbours all lie in the image: (x0, y0) is the upper left
/// neighbour and (tx, ty) the place's fraction beyond it. At least one lane must be in use, so the image has two
/// rows and columns; the other lanes read its first pixels.
struct SampleLanes {
    Lanes r{};
    Lanes g{};
    Lanes b{};
    Lanes coverage{};
};

[[gnu::always_inline]] inline SampleLanes sampleInside(const gfx::ImageData& image, LaneMask x0, LaneMask y0, Lanes tx,
                                                       Lanes ty, LaneMask use) {
    const std::size_t stride = static_cast<std::size_t>(image.width) * gfx::kBytesPerPixel;
    // Each lane's two neighbours of a row lie side by side, so a row of them is one load of eight bytes.
    using Pairs = std::uint64_t __attribute__((vector_size(16)));
    const auto pairs = [&](int lane) {
        const std::uint8_t* top = use[lane] ? at(image, x0[lane], y0[lane]) : image.pixels.data();
        std::uint64_t upper = 0, lower = 0;
        std::memcpy(&upper, top, sizeof upper);
        std::memcpy(&lower, use[lane] ? top + stride : top, sizeof lower);
        return std::pair{upper, lower};
    };
    const auto [upper0, lower0] = pairs(0);
    const auto [upper1, lower1] = pairs(1);
    const auto [upper2, lower2] = pairs(2);
    const auto [upper3, lower3] = pairs(3);
    const auto firstHalf = std::bit_cast<LaneWords>(Pairs{upper0, upper1});
    const auto secondHalf = std::bit_cast<LaneWords>(Pairs{upper2, upper3});
    const auto firstLower = std::bit_cast<LaneWords>(Pairs{lower0, lower1});
    const auto secondLower = std::bit_cast<LaneWords>(Pairs{lower2, lower3});
    const LaneWords topLeft = __builtin_shufflevector(firstHalf, secondHalf, 0, 2, 4, 6);
    const LaneWords topRight = __builtin_shufflevector(firstHalf, secondHalf, 1, 3, 5, 7);
    const LaneWords bottomLeft = __builtin_shufflevector(firstLower, secondLower, 0, 2, 4, 6);
    const LaneWords bottomRight = __builtin_shufflevector(firstLower, secondLower, 1, 3, 5, 7);
    const Lanes top = 1.0F - ty;
    const Lanes left = 1.0F - tx;
    SampleLanes sum;
    // An opaque neighbour weighs by its share alone, since its alpha fraction is exactly 1.
    const bool opaque = all((((topLeft & topRight & bottomLeft & bottomRight) >> 24U) == 0xFFU) | ~use);
    const auto add = [&sum, opaque](LaneWords pixel, Lanes share) {
        const Lanes weight = opaque ? share : channelFraction(pixel, 3) * share;
        sum.coverage = sum.coverage + weight;
        sum.r = sum.r + channel(pixel, 0) * weight / 255.0F;
        sum.g = sum.g + channel(pixel, 1) * weight / 255.0F;
        sum.b = sum.b + channel(pixel, 2) * weight / 255.0F;
    };
    // In the order of `sample`, so the sums round alike.
    add(topLeft, top * left);
    add(topRight, top * tx);
    add(bottomLeft, ty * left);
    add(bottomRight, ty * tx);
    // A division by a coverage of 1 changes nothing.
    if (all((sum.coverage == 1.0F) | ~use)) return sum;
    const LaneMask covered = sum.coverage > 0.0F;
    sum.r = covered ? sum.r / sum.coverage : Lanes{};
    sum.g = covered ? sum.g / sum.coverage : Lanes{};
    sum.b = covered ? sum.b / sum.coverage : Lanes{};
    sum.coverage = covered ? sum.coverage : Lanes{};
    return sum;
}

}  // namespace kestrel::game::orv1::pixel
