#pragma once

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace kestrel::gfx {

/// The logical canvas on which the games draw, whatever the size of the window. Its y axis points down.
inline constexpr int kCanvasWidth = 800;
inline constexpr int kCanvasHeight = 600;

struct PointI {
    int x = 0;
    int y = 0;

    friend constexpr bool operator==(PointI, PointI) = default;
};

struct PointF {
    float x = 0;
    float y = 0;

    friend constexpr bool operator==(PointF, PointF) = default;
    friend constexpr PointF operator+(PointF a, PointF b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr PointF operator-(PointF a, PointF b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr PointF operator*(PointF point, float factor) { return {point.x * factor, point.y * factor}; }
};

inline float distance(PointF a, PointF b) {
    const PointF way = b - a;
    return std::sqrt(way.x * way.x + way.y * way.y);
}

inline constexpr float kPi = 3.1415927F;
/// In degrees.
inline constexpr float kHalfTurn = 180;
inline constexpr float kFullTurn = 360;

/// Clockwise about the origin.
inline PointF rotated(PointF point, float degrees) {
    constexpr float kRadiansPerDegree = 0.017453292F;
    if (degrees == 0) return point;
    const float cosine = std::cos(degrees * kRadiansPerDegree);
    const float sine = std::sin(degrees * kRadiansPerDegree);
    return {point.x * cosine - point.y * sine, point.x * sine + point.y * cosine};
}

/// A rectangle holds its left and top edges, but not its right and bottom ones.
struct RectI {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    constexpr int right() const { return saturatingAdd(x, w); }
    constexpr int bottom() const { return saturatingAdd(y, h); }
    constexpr bool empty() const { return w <= 0 || h <= 0; }
    constexpr bool contains(int px, int py) const { return px >= x && px < right() && py >= y && py < bottom(); }

    friend constexpr bool operator==(const RectI&, const RectI&) = default;
};

struct RectF {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    constexpr bool empty() const { return w <= 0 || h <= 0; }
    constexpr bool contains(PointF p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }

    friend constexpr bool operator==(const RectF&, const RectF&) = default;
};

inline constexpr RectI kCanvasRect{0, 0, kCanvasWidth, kCanvasHeight};

constexpr PointF toPointF(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

constexpr RectF rectAt(PointF corner, PointF size) {
    return {corner.x, corner.y, size.x, size.y};
}

constexpr RectF toRectF(const RectI& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

/// Rectangles that do not overlap give a width and a height of 0.
constexpr RectI intersection(const RectI& a, const RectI& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.right(), b.right());
    const int bottom = std::min(a.bottom(), b.bottom());
    if (left >= right || top >= bottom) return {left, top, 0, 0};
    return {left, top, right - left, bottom - top};
}

/// Channels from 0 to 1, not premultiplied. The default, opaque white, leaves a texture as it is.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    /// The same colour with its alpha multiplied by `opacity`.
    constexpr Color faded(float opacity) const { return {r, g, b, a * opacity}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

/// An opaque colour from channels of 0 to 255.
constexpr Color rgb(float red, float green, float blue) {
    return {red / 255, green / 255, blue / 255, 1};
}

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};

/// Scripts give these as numbers; any other value draws as `Normal`.
// NOLINTBEGIN(readability-identifier-naming): established names, kept as they are known.
enum class BlendMode : int {
    Normal = 0,
    Additive = 1,
    Multiply = 2,
    /// The destination minus the source times its alpha.
    Subtract = 3,
    /// A copy, alpha included.
    Opaque = 4,
};
// NOLINTEND(readability-identifier-naming)

struct Vertex {
    PointF position;
    /// Multiplied with the texture's sample.
    Color color;
    /// From 0 to 1 across the texture.
    PointF texCoord;

    friend constexpr bool operator==(const Vertex&, const Vertex&) = default;
};

}  // namespace kestrel::gfx
