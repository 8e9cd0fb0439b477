#include "gfx/quad.h"

#include <algorithm>
#include <cmath>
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

}  // namespace kestrel::gfx
