#pragma once

#include <array>

#include "gfx/geometry.h"

namespace kestrel::games::zephyr {

/// A point of the sprite window, in logical pixels from its top-left corner.
using PointI = gfx::PointI;

/// A 3x3 matrix, row-major. Points are row vectors: x' = x m00 + y m10 + m20, y' = x m01 + y m11 + m21, so a child's
/// matrix is its local one times its parent's.
struct Mat3 {
    std::array<float, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};

    static constexpr Mat3 identity() { return {}; }
    static constexpr Mat3 translation(float x, float y) { return {{1, 0, 0, 0, 1, 0, x, y, 1}}; }
    static constexpr Mat3 scaling(float x, float y) { return {{x, 0, 0, 0, y, 0, 0, 0, 1}}; }

    float& at(int row, int column) { return m[row * 3 + column]; }
    float at(int row, int column) const { return m[row * 3 + column]; }

    /// This times `other`.
    Mat3 multiply(const Mat3& other) const;
    gfx::PointF apply(gfx::PointF point) const {
        return {point.x * m[0] + point.y * m[3] + m[6], point.x * m[1] + point.y * m[4] + m[7]};
    }

    friend bool operator==(const Mat3&, const Mat3&) = default;
};

inline constexpr int kFlipHorizontal = 1;
inline constexpr int kFlipVertical = 2;
/// A blend value that leaves the choice to the parent.
inline constexpr int kNoBlend = -1;
/// The one blend value that draws additively; every other draws normally.
inline constexpr int kAdditiveBlend = 2;

/// What is handed down the sprite tree while drawing and hit-testing.
struct SpriteDrawState {
    Mat3 matrix;
    float alpha = 1;
    int flips = 0;
    int blend = kNoBlend;
};

}  // namespace kestrel::games::zephyr
