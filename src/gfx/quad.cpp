#include "gfx/quad.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace kestrel::gfx {
namespace {

constexpr float kHalfTexel = 0.5F;

/// A quad's extent along one axis; the two axes are cut and mapped alike.
struct Axis {
    float source;
    float sourceSize;
    float destination;
    float destinationSize;
    float pivot;
    float textureSize;
    bool flipped;

    /// False when nothing of the source lies inside the texture.
    bool cutToTexture() {
        const float before = std::max(-source, 0.0F);
        const float after = std::max(source + sourceSize - textureSize, 0.0F);
        if (before <= 0 && after <= 0) return true;
        if (sourceSize <= before + after) return false;

        const float stretch = destinationSize / sourceSize;
        const float leading = (flipped ? after : before) * stretch;
        const float trailing = (flipped ? before : after) * stretch;
        source += before;
        sourceSize = sourceSize - before - after;
        destination += leading;
        destinationSize -= leading + trailing;
        pivot -= leading;
        return true;
    }

    /// The texture coordinates at the destination's near and far edge.
    std::pair<float, float> texCoords(bool inset) const {
        const float margin = inset && sourceSize > 1 ? kHalfTexel : 0;
        const float first = (source + margin) / textureSize;
        const float last = (source + sourceSize - margin) / textureSize;
        return flipped ? std::pair(last, first) : std::pair(first, last);
    }
};

void rotate(Quad& quad, PointF centre, float degrees) {
    const float angle = degrees * kPi / kHalfTurn;
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    for (Vertex& vertex : quad) {
        const PointF arm = vertex.position - centre;
        vertex.position = {centre.x + cosine * arm.x - sine * arm.y, centre.y + sine * arm.x + cosine * arm.y};
    }
}

/// The texture coordinate of a texel's edge. A renderer finds the texels of a rectangle by multiplying the coordinate
/// by the texture's size, so the coordinate that gives the edge back exactly is taken where one does.
float coordinateOfTexel(double texel, int size) {
    const auto wanted = static_cast<float>(texel);
    const auto length = static_cast<float>(size);
    const auto nearest = static_cast<float>(texel / size);
    float coordinate = nearest;
    for (int step = 0; step < 2 && coordinate * length < wanted; ++step) {
        coordinate = std::nextafter(coordinate, std::numeric_limits<float>::infinity());
    }
    if (coordinate * length == wanted) return coordinate;
    const float below = std::nextafter(nearest, 0.0F);
    return below * length == wanted ? below : coordinate;
}

bool isExactCoordinate(double texel, int size) {
    return coordinateOfTexel(texel, size) * static_cast<float>(size) == static_cast<float>(texel);
}

/// One axis of an upright quad: where its near and far edges lie, and which texels they show.
struct Span {
    double nearEdge;
    double farEdge;
    double nearTexel;
    double farTexel;
    int textureSize;

    double texelAt(double position) const {
        return nearTexel + (position - nearEdge) * (farTexel - nearTexel) / (farEdge - nearEdge);
    }
    double positionOf(double texel) const {
        return nearEdge + (texel - nearTexel) * (farEdge - nearEdge) / (farTexel - nearTexel);
    }

    /// Moves each edge that lies beyond the bounds to a texel edge at or beyond them. False when nothing is left.
    bool cut(double low, double high) {
        if (!(nearEdge < high && farEdge > low)) return false;
        if (farTexel == nearTexel) {
            nearEdge = std::max(nearEdge, low);
            farEdge = std::min(farEdge, high);
            return true;
        }
        const double width = high - low;
        const Span whole = *this;
        if (nearEdge < low) {
            nearTexel = whole.cutTexel(low, -1, low - width);
            nearEdge = whole.positionOf(nearTexel);
        }
        if (farEdge > high) {
            farTexel = whole.cutTexel(high, 1, high + width);
            farEdge = whole.positionOf(farTexel);
        }
        return true;
    }

    /// The texel edge to cut at for a bound at `position`, beyond which lies `outward` (-1 or 1): the first whole
    /// texel there, or a later one up to `reach` that lies on a whole position and has an exact coordinate. A renderer
    /// drops the fractions of a rectangle's position and texels, which would shift what is left of a picture against
    /// where the whole showed it.
    double cutTexel(double position, double outward, double reach) const {
        constexpr int kMostTries = 64;
        const double step = farTexel > nearTexel ? outward : -outward;
        const double edge = outward < 0 ? nearTexel : farTexel;
        const auto isPast = [&](double texel) { return (texel - edge) * step >= 0; };
        const double texel = texelAt(position);
        const double first = step > 0 ? std::ceil(texel) : std::floor(texel);
        if (isPast(first)) return edge;
        std::optional<double> exact;
        double candidate = first;
        for (int tries = 0; tries < kMostTries && !isPast(candidate); ++tries, candidate += step) {
            const double at = positionOf(candidate);
            if ((at - reach) * outward > 0) break;
            if (!isExactCoordinate(candidate, textureSize)) continue;
            if (at == std::floor(at)) return candidate;
            if (!exact) exact = candidate;
        }
        return exact.value_or(first);
    }
};

/// Where an upright quad's edge lies along one axis, and the texture coordinate there.
struct Edge {
    float position;
    float coordinate;
};

/// Moves the near and far edges of an upright quad along `axis`.
void setEdges(Quad& quad, float PointF::*axis, Edge nearEdge, Edge farEdge) {
    // Corners 0 and 3 share x, as do 1 and 2; corners 0 and 1 share y, as do 2 and 3.
    const bool across = axis == &PointF::x;
    for (const int corner : across ? std::array{0, 3} : std::array{0, 1}) {
        quad[corner].position.*axis = nearEdge.position;
        quad[corner].texCoord.*axis = nearEdge.coordinate;
    }
    for (const int corner : across ? std::array{1, 2} : std::array{2, 3}) {
        quad[corner].position.*axis = farEdge.position;
        quad[corner].texCoord.*axis = farEdge.coordinate;
    }
}

/// Cuts one axis of an upright quad to `low` and `high` with the texture coordinates taken along it.
bool clipAxis(Quad& quad, float PointF::*axis, double low, double high) {
    const Vertex& nearCorner = quad[0];
    const Vertex& farCorner = quad[2];
    const double nearEdge = nearCorner.position.*axis;
    const double farEdge = farCorner.position.*axis;
    if (!(nearEdge < high && farEdge > low)) return false;
    const auto edgeAt = [&](double position, const Vertex& corner) {
        if (position == corner.position.*axis) return Edge{corner.position.*axis, corner.texCoord.*axis};
        const double share = (position - nearEdge) / (farEdge - nearEdge);
        const double coordinate = std::lerp(static_cast<double>(nearCorner.texCoord.*axis),
                                            static_cast<double>(farCorner.texCoord.*axis), share);
        return Edge{static_cast<float>(position), static_cast<float>(coordinate)};
    };
    const Edge from = edgeAt(std::max(nearEdge, low), nearCorner);
    const Edge to = edgeAt(std::min(farEdge, high), farCorner);
    setEdges(quad, axis, from, to);
    return true;
}

/// Cuts one axis of the quad; `axis` picks x or y of both the positions and the texture coordinates.
bool cutAxis(Quad& quad, float PointF::*axis, int textureSize, double low, double high) {
    Vertex& nearCorner = quad[0];
    Vertex& farCorner = quad[2];
    const double size = textureSize;
    Span span{nearCorner.position.*axis, farCorner.position.*axis, nearCorner.texCoord.*axis * size,
              farCorner.texCoord.*axis * size, textureSize};
    const Span before = span;
    if (!span.cut(low, high)) return false;

    const auto nearPosition = static_cast<float>(span.nearEdge);
    const auto farPosition = static_cast<float>(span.farEdge);
    const float nearCoordinate =
        span.nearTexel == before.nearTexel ? nearCorner.texCoord.*axis : coordinateOfTexel(span.nearTexel, textureSize);
    const float farCoordinate =
        span.farTexel == before.farTexel ? farCorner.texCoord.*axis : coordinateOfTexel(span.farTexel, textureSize);
    setEdges(quad, axis, {nearPosition, nearCoordinate}, {farPosition, farCoordinate});
    return true;
}

}  // namespace

Quad buildTexturedQuad(const RectF& source, const RectF& destination, int textureWidth, int textureHeight,
                       const Color& color, float rotation, PointF pivot, bool flipX, bool flipY) {
    const RectF whole = toRectF({0, 0, textureWidth, textureHeight});
    const RectF& from = source.empty() ? whole : source;
    Axis x{from.x, from.w, destination.x, destination.w, pivot.x, whole.w, flipX};
    Axis y{from.y, from.h, destination.y, destination.h, pivot.y, whole.h, flipY};
    if (!x.cutToTexture() || !y.cutToTexture()) {
        const Vertex nothing{{destination.x, destination.y}, {0, 0, 0, 0}, {}};
        return {nothing, nothing, nothing, nothing};
    }

    const bool inset = from != whole;
    const auto [uLeft, uRight] = x.texCoords(inset);
    const auto [vTop, vBottom] = y.texCoords(inset);
    const float left = x.destination;
    const float top = y.destination;
    const float right = left + x.destinationSize;
    const float bottom = top + y.destinationSize;
    Quad quad{{{{left, top}, color, {uLeft, vTop}},
               {{right, top}, color, {uRight, vTop}},
               {{right, bottom}, color, {uRight, vBottom}},
               {{left, bottom}, color, {uLeft, vBottom}}}};
    if (rotation != 0) rotate(quad, {left + x.pivot, top + y.pivot}, rotation);
    return quad;
}

bool isUprightQuad(std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.size() != 4 || !std::ranges::equal(indices, kQuadIndices)) return false;
    const Vertex& topLeft = vertices[0];
    const Vertex& topRight = vertices[1];
    const Vertex& bottomRight = vertices[2];
    const Vertex& bottomLeft = vertices[3];
    const auto sameColor = [&](const Vertex& vertex) { return vertex.color == topLeft.color; };
    return topLeft.position.x < topRight.position.x && topLeft.position.y < bottomLeft.position.y &&
           topLeft.position.y == topRight.position.y && bottomLeft.position.y == bottomRight.position.y &&
           topLeft.position.x == bottomLeft.position.x && topRight.position.x == bottomRight.position.x &&
           topLeft.texCoord.y == topRight.texCoord.y && bottomLeft.texCoord.y == bottomRight.texCoord.y &&
           topLeft.texCoord.x == bottomLeft.texCoord.x && topRight.texCoord.x == bottomRight.texCoord.x &&
           std::ranges::all_of(vertices, sameColor);
}

std::optional<Quad> uprightForm(std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.size() != 4 || !std::ranges::equal(indices, kQuadIndices)) return std::nullopt;
    Quad quad;
    std::ranges::copy(vertices, quad.begin());
    // Turning the corners' order turns neither triangle's area.
    if (quad[0].position.x > quad[1].position.x) {
        std::swap(quad[0], quad[1]);
        std::swap(quad[2], quad[3]);
    }
    if (quad[0].position.y > quad[3].position.y) {
        std::swap(quad[0], quad[3]);
        std::swap(quad[1], quad[2]);
    }
    if (!isUprightQuad(quad, kQuadIndices)) return std::nullopt;
    return quad;
}

bool clipUprightQuad(Quad& quad, const RectF& bounds) {
    return clipAxis(quad, &PointF::x, bounds.x, static_cast<double>(bounds.x) + bounds.w) &&
           clipAxis(quad, &PointF::y, bounds.y, static_cast<double>(bounds.y) + bounds.h);
}

bool cutUprightQuad(Quad& quad, int textureWidth, int textureHeight, const RectF& bounds) {
    return cutAxis(quad, &PointF::x, textureWidth, bounds.x, static_cast<double>(bounds.x) + bounds.w) &&
           cutAxis(quad, &PointF::y, textureHeight, bounds.y, static_cast<double>(bounds.y) + bounds.h);
}

}  // namespace kestrel::gfx
