#include "platform/software_triangles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace kestrel::platform {
namespace {

/// Beyond this, the sums below could leave 64 bits; SDL's own limits lie well inside it.
constexpr float kMostCoordinate = 16384;

/// The largest triangle taken, as twice its area in whole pixels. SDL leaves parts of far larger triangles undrawn when
/// they reach beyond the frame, which is not followed here; what games turn, sprites and beams, is far smaller.
constexpr std::int64_t kMostDoubleArea = 65536;

/// Positions are doubled, so that pixel centres fall on whole numbers.
constexpr std::int64_t kScale = 2;

std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    if (value % divisor != 0 && (value < 0) != (divisor < 0)) --quotient;
    return quotient;
}

bool isWhite(const gfx::Color& color) {
    return color == gfx::kWhite;
}

/// The texel column or row that a texture coordinate names, as SDL takes it: a product in single precision, truncated.
std::int64_t texelOf(float coordinate, int size) {
    return static_cast<std::int64_t>(coordinate * static_cast<float>(size));
}

/// One axis of the texels that a triangle samples: the first texel of its box and each corner's place within it. The
/// corner on the box's far side samples the box's last texel.
struct TexelSpan {
    std::int64_t first = 0;
    std::array<std::int64_t, 3> offsets{};

    TexelSpan(std::int64_t a, std::int64_t b, std::int64_t c) {
        first = std::min({a, b, c});
        const std::int64_t extent = std::max({a, b, c}) - first;
        const std::array corners{a, b, c};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const std::int64_t offset = corners[i] - first;
            offsets[i] = offset >= extent ? std::max<std::int64_t>(extent - 1, 0) : offset;
        }
    }

    std::int64_t last() const { return first + std::ranges::max(offsets); }
};

/// A mix of the corners' texel offsets, weighted by the edge functions, stepped a pixel at a time along a row: the
/// quotient by the triangle's doubled area is the texel's offset, and the remainder is kept exactly.
struct TexelStep {
    std::int64_t quotient;
    std::int64_t remainder;
    std::int64_t stepQuotient;
    std::int64_t stepRemainder;

    TexelStep(std::int64_t sum, std::int64_t step, std::int64_t area)
        : quotient(sum / area),
          remainder(sum % area),
          stepQuotient(floorDivide(step, area)),
          stepRemainder(step - floorDivide(step, area) * area) {}

    /// Moves the remainder on a pixel; true when the quotient grows by one more than its step.
    bool carries(std::int64_t area) {
        remainder += stepRemainder;
        const bool carry = remainder >= area;
        remainder -= carry ? area : 0;
        return carry;
    }
};

/// `weight = across * x + down * y + constant`, at doubled coordinates, for the edge opposite one corner.
struct Edge {
    std::int64_t across;
    std::int64_t down;
    std::int64_t constant;
    /// A pixel centre right on the edge is drawn.
    bool holdsItsLine;
};

std::uint32_t blendTexel(std::uint32_t texel, std::uint32_t pixel) {
    constexpr std::uint32_t kRedAndBlue = 0x00FF00FFU;
    constexpr std::uint32_t kColour = 0x00FFFFFFU;
    const std::uint32_t alpha = texel >> 24;
    if (alpha == 255) return texel & kColour;
    if (alpha == 0) return pixel & kColour;
    const std::uint32_t rest = 255 - alpha;
    const std::uint32_t redAndBlue =
        divideHalvesBy255((texel & kRedAndBlue) * alpha) + divideHalvesBy255((pixel & kRedAndBlue) * rest);
    const std::uint32_t green =
        divideHalvesBy255(((texel >> 8) & 0xFFU) * alpha) + divideHalvesBy255(((pixel >> 8) & 0xFFU) * rest);
    return redAndBlue | (green << 8);
}

void drawTriangle(PixelRows<std::uint32_t> frame, const gfx::RectI& area, PixelRows<const std::uint32_t> texture,
                  const std::array<const gfx::Vertex*, 3>& corners, TriangleBlend blend) {
    std::array<std::int64_t, 3> x{};
    std::array<std::int64_t, 3> y{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        x[i] = kScale * static_cast<std::int64_t>(corners[i]->position.x);
        y[i] = kScale * static_cast<std::int64_t>(corners[i]->position.y);
    }
    const std::int64_t signedArea = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
    if (signedArea == 0) return;
    const std::int64_t turn = signedArea > 0 ? 1 : -1;
    const std::int64_t doubledArea = signedArea * turn;

    const TexelSpan columns(texelOf(corners[0]->texCoord.x, texture.width),
                            texelOf(corners[1]->texCoord.x, texture.width),
                            texelOf(corners[2]->texCoord.x, texture.width));
    const TexelSpan rows(texelOf(corners[0]->texCoord.y, texture.height),
                         texelOf(corners[1]->texCoord.y, texture.height),
                         texelOf(corners[2]->texCoord.y, texture.height));

    std::array<Edge, 3> edges{};
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const std::size_t from = (i + 1) % 3;
        const std::size_t to = (i + 2) % 3;
        const std::int64_t dx = (x[to] - x[from]) * turn;
        const std::int64_t dy = (y[to] - y[from]) * turn;
        edges[i] = {-dy, dx, dy * x[from] - dx * y[from], dy < 0};
    }

    const int top = static_cast<int>(std::max<std::int64_t>(std::ranges::min(y) / kScale - 1, area.y));
    const int bottom = static_cast<int>(std::min<std::int64_t>(std::ranges::max(y) / kScale + 1, area.bottom() - 1));
    const std::int64_t leftmost = std::max<std::int64_t>(std::ranges::min(x) / kScale - 1, area.x);
    const std::int64_t rightmost = std::min<std::int64_t>(std::ranges::max(x) / kScale + 1, area.right() - 1);
    const std::ptrdiff_t texelsPerRow = texture.pitch / static_cast<std::ptrdiff_t>(sizeof(std::uint32_t));

    for (int row = top; row <= bottom; ++row) {
        const std::int64_t centreY = kScale * row + 1;
        // The pixels whose centres every edge holds: each edge's weight is linear along the row.
        std::int64_t left = leftmost;
        std::int64_t right = rightmost;
        for (const Edge& edge : edges) {
            const std::int64_t slope = kScale * edge.across;
            const std::int64_t atZero = edge.across + edge.down * centreY + edge.constant;
            const std::int64_t least = edge.holdsItsLine ? 0 : 1;
            if (slope > 0) {
                left = std::max(left, floorDivide(least - atZero + slope - 1, slope));
            } else if (slope < 0) {
                right = std::min(right, floorDivide(atZero - least, -slope));
            } else if (atZero < least) {
                right = left - 1;
            }
        }
        if (left > right) continue;

        std::array<std::int64_t, 3> weights{};
        for (std::size_t i = 0; i < edges.size(); ++i) {
            weights[i] = edges[i].across * (kScale * left + 1) + edges[i].down * centreY + edges[i].constant;
        }
        const auto mix = [&](const std::array<std::int64_t, 3>& values, const std::array<std::int64_t, 3>& by) {
            return values[0] * by[0] + values[1] * by[1] + values[2] * by[2];
        };
        const std::array<std::int64_t, 3> steps{kScale * edges[0].across, kScale * edges[1].across,
                                                kScale * edges[2].across};
        TexelStep column(mix(weights, columns.offsets), mix(steps, columns.offsets), doubledArea);
        TexelStep line(mix(weights, rows.offsets), mix(steps, rows.offsets), doubledArea);

        auto* pixels = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::byte*>(frame.pixels) +
                                                        static_cast<std::ptrdiff_t>(row) * frame.pitch);
        // The texel's index within the texture, stepped with both offsets.
        std::ptrdiff_t texel = columns.first + column.quotient + (rows.first + line.quotient) * texelsPerRow;
        const std::ptrdiff_t step = line.stepQuotient * texelsPerRow + column.stepQuotient;
        for (std::int64_t at = left; at <= right; ++at) {
            const std::uint32_t sample = texture.pixels[texel];
            pixels[at] = blend == TriangleBlend::kCopy ? sample & 0x00FFFFFFU : blendTexel(sample, pixels[at]);
            texel += step + (column.carries(doubledArea) ? 1 : 0) + (line.carries(doubledArea) ? texelsPerRow : 0);
        }
    }
}

bool isNearOrigin(gfx::PointF position) {
    return std::abs(position.x) <= kMostCoordinate && std::abs(position.y) <= kMostCoordinate;
}

bool liesInTexture(gfx::PointF coordinate) {
    return coordinate.x >= 0 && coordinate.x <= 1 && coordinate.y >= 0 && coordinate.y <= 1;
}

}  // namespace

bool drawsAsSoftwareTriangles(std::span<const gfx::Vertex> vertices, std::span<const int> indices, int textureWidth,
                              int textureHeight) {
    if (indices.empty() || indices.size() % 3 != 0 || textureWidth <= 0 || textureHeight <= 0) return false;
    const bool cornersFit = std::ranges::all_of(vertices, [](const gfx::Vertex& vertex) {
        return isWhite(vertex.color) && isNearOrigin(vertex.position) && liesInTexture(vertex.texCoord);
    });
    if (!cornersFit) return false;
    for (std::size_t first = 0; first < indices.size(); first += 3) {
        std::array<const gfx::Vertex*, 3> corners{};
        for (std::size_t i = 0; i < 3; ++i) {
            const int index = indices[first + i];
            if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) return false;
            corners[i] = &vertices[static_cast<std::size_t>(index)];
        }
        for (std::size_t i = 0; i < 3; ++i) {
            const gfx::PointF from = corners[i]->position;
            const gfx::PointF to = corners[(i + 1) % 3]->position;
            if (from.x == to.x || from.y == to.y) return false;
        }
        std::array<std::int64_t, 3> x{};
        std::array<std::int64_t, 3> y{};
        for (std::size_t i = 0; i < 3; ++i) {
            x[i] = static_cast<std::int64_t>(corners[i]->position.x);
            y[i] = static_cast<std::int64_t>(corners[i]->position.y);
        }
        if (std::abs((x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0])) > kMostDoubleArea) return false;
        // A box whose texture coordinates all sit on the far edge of the texture would sample beyond it.
        const auto beyond = [&](auto coordinate, int size) {
            const TexelSpan span(texelOf(coordinate(*corners[0]), size), texelOf(coordinate(*corners[1]), size),
                                 texelOf(coordinate(*corners[2]), size));
            return span.last() >= size;
        };
        if (beyond([](const gfx::Vertex& v) { return v.texCoord.x; }, textureWidth) ||
            beyond([](const gfx::Vertex& v) { return v.texCoord.y; }, textureHeight)) {
            return false;
        }
    }
    return true;
}

void drawSoftwareTriangles(PixelRows<std::uint32_t> frame, const gfx::RectI& clip,
                           PixelRows<const std::uint32_t> texture, std::span<const gfx::Vertex> vertices,
                           std::span<const int> indices, TriangleBlend blend) {
    const gfx::RectI area = gfx::intersection(clip, {0, 0, frame.width, frame.height});
    if (area.empty()) return;
    for (std::size_t first = 0; first + 3 <= indices.size(); first += 3) {
        const auto corner = [&](std::size_t i) { return &vertices[static_cast<std::size_t>(indices[first + i])]; };
        drawTriangle(frame, area, texture, {corner(0), corner(1), corner(2)}, blend);
    }
}

}  // namespace kestrel::platform
