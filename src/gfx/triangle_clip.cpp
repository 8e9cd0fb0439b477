#include "gfx/triangle_clip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "gfx/quad.h"

namespace kestrel::gfx {
namespace {

using Polygon = std::vector<Vertex>;

/// One edge of the bounds.
struct Border {
    float PointF::*axis;
    float position;
    /// 1 when the inside lies toward greater coordinates, otherwise -1.
    double inward;

    /// Negative outside.
    double depthOf(const Vertex& vertex) const {
        return (static_cast<double>(vertex.position.*axis) - position) * inward;
    }
};

bool isFinite(const Vertex& vertex) {
    return std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y);
}

Vertex crossing(const Vertex& inside, const Vertex& outside, const Border& border) {
    const double share = border.depthOf(inside) / (border.depthOf(inside) - border.depthOf(outside));
    const auto mix = [share](double from, double to) { return static_cast<float>(std::lerp(from, to, share)); };
    const auto mixPoints = [&](PointF from, PointF to) { return PointF{mix(from.x, to.x), mix(from.y, to.y)}; };
    const Color& from = inside.color;
    const Color& to = outside.color;
    Vertex vertex{mixPoints(inside.position, outside.position),
                  {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)},
                  mixPoints(inside.texCoord, outside.texCoord)};
    // Between corners that are very far apart, rounding would leave it well off the border.
    vertex.position.*border.axis = border.position;
    return vertex;
}

Polygon cut(const Polygon& polygon, const Border& border) {
    Polygon kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& corner = polygon[i];
        const Vertex& next = polygon[(i + 1) % polygon.size()];
        const bool inside = border.depthOf(corner) >= 0;
        if (inside) kept.push_back(corner);
        if (inside == (border.depthOf(next) >= 0)) continue;
        // Always from the inside, so that two triangles cut their common edge at the same point.
        kept.push_back(inside ? crossing(corner, next, border) : crossing(next, corner, border));
    }
    return kept;
}

void appendFan(Mesh& mesh, const Polygon& polygon) {
    const auto first = static_cast<int>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), polygon.begin(), polygon.end());
    for (int last = first + 2; last < std::ssize(mesh.vertices); ++last) {
        mesh.indices.insert(mesh.indices.end(), {first, last - 1, last});
    }
}

/// The smallest rectangle that holds every vertex whose place is finite; empty when none is.
RectF finiteBounds(std::span<const Vertex> vertices) {
    float left = std::numeric_limits<float>::infinity();
    float top = left;
    float right = -left;
    float bottom = -left;
    for (const Vertex& vertex : vertices) {
        if (!isFinite(vertex)) continue;
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
        top = std::min(top, vertex.position.y);
        bottom = std::max(bottom, vertex.position.y);
    }
    if (left > right) return {};
    return {left, top, right - left, bottom - top};
}

/// Whether the rectangles share more than an edge; a rectangle without an area overlaps nothing.
bool overlaps(const RectF& a, const RectF& b) {
    return !a.empty() && !b.empty() && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

/// Across an axis on which an upright quad shows at most one texel, every pixel of it has that texel's colour, so its
/// place on that axis is cut to the target and its texture coordinates stay: SDL copies the whole texel to no more
/// than what shows, where a copy of a part of a texel would lose the part. False when nothing of it is left.
bool fitOneTexelAxes(Quad& quad, PointI textureSize, const RectF& target) {
    constexpr double kOneTexel = 1.0 + 1e-6;
    const auto fit = [&](float PointF::*axis, int size, float low, float high, std::array<int, 2> nearCorners,
                         std::array<int, 2> farCorners) {
        const double texels =
            std::abs(static_cast<double>(quad[farCorners[0]].texCoord.*axis) - quad[0].texCoord.*axis) * size;
        if (texels > kOneTexel) return true;
        const float nearEdge = std::max(quad[0].position.*axis, low);
        const float farEdge = std::min(quad[farCorners[0]].position.*axis, high);
        if (!(nearEdge < farEdge)) return false;
        for (const int corner : nearCorners) quad[corner].position.*axis = nearEdge;
        for (const int corner : farCorners) quad[corner].position.*axis = farEdge;
        return true;
    };
    return fit(&PointF::x, textureSize.x, target.x, target.x + target.w, {0, 3}, {1, 2}) &&
           fit(&PointF::y, textureSize.y, target.y, target.y + target.h, {0, 1}, {3, 2});
}

}  // namespace

Mesh clipTriangles(std::span<const Vertex> vertices, std::span<const int> indices, const RectF& bounds) {
    const Border borders[] = {{&PointF::x, bounds.x, 1},
                              {&PointF::x, bounds.x + bounds.w, -1},
                              {&PointF::y, bounds.y, 1},
                              {&PointF::y, bounds.y + bounds.h, -1}};
    Mesh mesh;
    for (; indices.size() >= 3; indices = indices.subspan(3)) {
        Polygon polygon{vertices[indices[0]], vertices[indices[1]], vertices[indices[2]]};
        if (!std::ranges::all_of(polygon, isFinite)) continue;
        for (const Border& border : borders) polygon = cut(polygon, border);
        appendFan(mesh, polygon);
    }
    return mesh;
}

bool isNearCanvas(const Vertex& vertex) {
    constexpr RectF kSurroundings =
        toRectF({-2 * kCanvasWidth, -2 * kCanvasHeight, 5 * kCanvasWidth, 5 * kCanvasHeight});
    return kSurroundings.contains(vertex.position);
}

Mesh cutToTarget(std::span<const Vertex> vertices, std::span<const int> indices, PointI textureSize,
                 const RectF& target) {
    if (!overlaps(finiteBounds(vertices), target)) return {};
    constexpr RectF kCanvas = toRectF(kCanvasRect);
    const bool textured = textureSize.x > 0 && textureSize.y > 0;
    // SDL's software renderer copies a rectangle texel for texel, but samples triangles a little off, and goes over
    // every pixel of a triangle's box: a picture keeps its pixels, and costs no more than what shows, as a rectangle.
    if (std::optional<Quad> quad = textured ? uprightForm(vertices, indices) : std::nullopt) {
        if (!cutUprightQuad(*quad, textureSize.x, textureSize.y, kCanvas)) return {};
        if (!fitOneTexelAxes(*quad, textureSize, target)) return {};
        if (!std::ranges::all_of(*quad, isNearCanvas) && !clipUprightQuad(*quad, target)) return {};
        return {{quad->begin(), quad->end()}, {kQuadIndices.begin(), kQuadIndices.end()}};
    }
    return clipTriangles(vertices, indices, kCanvas);
}

}  // namespace kestrel::gfx
