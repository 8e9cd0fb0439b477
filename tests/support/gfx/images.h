#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "gfx/image.h"
#include "gfx/texture.h"

namespace kestrel::test {

/// Red, green, blue and alpha from 0 to 255; ints, so that a failed expectation prints numbers.
using Rgba = std::array<int, 4>;

inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kOpaqueWhite{255, 255, 255, 255};
inline constexpr Rgba kOpaqueBlack{0, 0, 0, 255};
inline constexpr Rgba kClear{0, 0, 0, 0};

gfx::ImageData paintImage(int width, int height, const std::function<Rgba(int x, int y)>& colorAt);
gfx::ImageData solidImage(int width, int height, Rgba color = kOpaqueWhite);

/// Throws outside the image.
Rgba pixelAt(const gfx::ImageData& image, int x, int y);

/// The largest difference of any channel.
int colorDistance(Rgba a, Rgba b);

/// The contrast ratio of two opaque colours, from 1 to 21, as the accessibility guidelines reckon that of a text
/// against what lies behind it.
double contrastRatio(Rgba a, Rgba b);

/// The bytes of a PNG file of one colour; `gfx::encodePng` writes any other.
Bytes solidPng(int width, int height, Rgba color = kOpaqueWhite);

/// The bytes of a JPEG file of the best quality; the alpha is dropped.
Bytes encodeJpeg(const gfx::ImageData& image);

/// A texture with a size and a path but no pixels, for a recording renderer.
std::shared_ptr<gfx::Texture> fakeTexture(int width, int height, std::string path = {});

}  // namespace kestrel::test
