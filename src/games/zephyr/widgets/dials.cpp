/*
 * Draws gauges by turning a needle image about a pivot and, for the sweep dial, by showing part of
 * a second image as a fan of triangles. init reads the geometry and images and sets the starting
 * angle; setValue maps a fraction onto the range of angles, and drawing only reads the result. The
 * sweep dial builds its outline in setValue, but not before postChildrenInit has stored the
 * window's size and set ready. Its drawOverlay puts the wedge down first, then the needle and the
 * overlay image.
 */
#include "games/zephyr/widgets/dials.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "base/numbers.h"
#include "gfx/renderer.h"
#include "gfx/texture.h"
#include "gfx/texture_cache.h"
#include "ui/draw_context.h"
#include "ui/style.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {
namespace {

constexpr float kFullTurn = 6.2831855F;
// Added to the far end of the wedge in KSweepDial::setValue, so the wedge has some width even when
// the needle stands at its starting angle.
constexpr float kWedgeOverlap = 0.09817477F;
constexpr gfx::Color kOpaqueWhite{1, 1, 1, 1};

/// Into 0..2π; an angle that is not finite is 0.
float normalisedAngle(float angle) {
    if (!std::isfinite(angle)) return 0;
    // fmod keeps the sign of its input, so a negative angle needs one more turn: -1 becomes about
    // 5.283.
    float turned = std::fmod(angle, kFullTurn);
    if (turned < 0) turned += kFullTurn;
    return turned;
}

int readInt(const ui::Style& style, const char* key, int fallback) {
    const auto found = style.number(key);
    return found ? saturate<int>(*found) : fallback;
}

}  // namespace

// Null for an empty name or without a texture cache; the drawing code checks each image and leaves
// out a missing one.
std::shared_ptr<gfx::Texture> KDial::loadImage(const std::string& image) const {
    if (image.empty() || !manager.textures) return nullptr;
    return manager.textures->loadTexture(image, {});
}

void KDial::init(const ui::Style& style) {
    ui::Window::init(style);
    centerX = readInt(style, "center_x", kUnset);
    centerY = readInt(style, "center_y", kUnset);
    needleRegX = readInt(style, "needle_regx", kUnset);
    needleRegY = readInt(style, "needle_regy", kUnset);
    minRot = static_cast<float>(style.number("minrot").value_or(0));
    maxRot = static_cast<float>(style.number("maxrot").value_or(6.2831854820251465));
    needle = loadImage(style.string("needle").value_or(""));
    overlay = loadImage(style.string("overlay").value_or(""));
    // Makes the pivot relative to the middle of the image, where drawNeedleAndOverlay puts its
    // origin. A pivot 10 pixels from the left of a needle 40 wide becomes 10 - 20 = -10.
    if (needle) {
        // The pivot comes from the description unbounded, so the half size is taken off without wrapping.
        needleRegX = saturatingSub(needleRegX, needle->width / 2);
        needleRegY = saturatingSub(needleRegY, needle->height / 2);
    }
    // Needs minRot and maxRot, so it comes after them. The call is virtual: in a sweep dial it
    // reaches the override, which stores the angle and stops there because ready is still false.
    setValue(static_cast<float>(style.number("startpos").value_or(0)));
}

void KDial::setValue(float value) {
    // NaN fails both comparisons below and so keeps this 1. With a range from 1 to 3, a value of
    // 0.25 gives the angle 1 + 2 * 0.25 = 1.5.
    float c = 1;
    if (value < 0) {
        c = 0;
    } else if (value < 1) {
        c = value;
    }
    angle = minRot + (maxRot - minRot) * c;
}

float KDial::gauge() const {
    // An empty range would divide 0 by 0.
    if (maxRot == minRot) return 0;
    return (angle - minRot) / (maxRot - minRot);
}

void KDial::drawOverlay(ui::DrawContext& context) {
    drawNeedleAndOverlay(context);
}

void KDial::drawNeedleAndOverlay(const ui::DrawContext& context) const {
    if (!context.renderer) return;
    if (needle) {
        const float theta = normalisedAngle(angle);
        const float c = std::cos(theta);
        const float s = std::sin(theta);
        const float halfW = static_cast<float>(needle->width) / 2;
        const float halfH = static_cast<float>(needle->height) / 2;
        const std::array<gfx::PointF, 4> corners{{{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}}};
        const std::array<gfx::PointF, 4> uv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
        std::array<gfx::Vertex, 4> vertices;
        // Each corner is taken relative to the pivot, rotated, then moved to the dial's centre and
        // the window's origin. With y growing downwards a positive angle turns clockwise: at a
        // quarter turn the point 0,-10 above the pivot lands at 10,0 to its right.
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const float x = corners[i].x - static_cast<float>(needleRegX);
            const float y = corners[i].y - static_cast<float>(needleRegY);
            vertices[i].position = {x * c - y * s + static_cast<float>(centerX) + context.originX,
                                    x * s + y * c + static_cast<float>(centerY) + context.originY};
            vertices[i].color = kOpaqueWhite;
            vertices[i].texCoord = uv[i];
        }
        // Two triangles that share the diagonal from corner 0 to corner 2.
        constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};
        context.renderer->drawGeometry(needle.get(), vertices, kQuad);
    }
    // The overlay is neither turned nor scaled: it keeps its own size at the window's top left
    // corner.
    if (overlay) {
        const auto w = static_cast<float>(overlay->width);
        const auto h = static_cast<float>(overlay->height);
        context.renderer->drawTexture(overlay.get(), {0, 0, w, h}, {context.originX, context.originY, w, h});
    }
}

std::string KDial::describe() const {
    char text[96];
    std::snprintf(text, sizeof text, " gauge=%.3f angle=%.3f%s", static_cast<double>(gauge()),
                  static_cast<double>(angle), needle ? "" : " (no needle)");
    return text;
}

void KSweepDial::init(const ui::Style& style) {
    KDial::init(style);
    sweep = loadImage(style.string("sweep").value_or(""));
    // At least 2, because setValue makes at most segments - 1 points in its loop and one after it,
    // and a single triangle already needs two points on the edge.
    segments = std::clamp(readInt(style, "numsegments", 32), 2, kMaxSegments);
}

void KSweepDial::postChildrenInit(const ui::Style& style) {
    KDial::postChildrenInit(style);
    // The starting angle stays fixed from here on, and the wedge spans from it to the needle on
    // either side.
    sweepStart = sweepEnd = angle;
    width = static_cast<float>(rect.w);
    height = static_cast<float>(rect.h);
    aspect = width > 0 ? height / width : 0;
    // Set only after the size and aspect, which edgePoint reads; the setValue that follows then
    // builds the first outline.
    ready = true;
    setValue(gauge());
}

void KSweepDial::setValue(float value) {
    KDial::setValue(value);
    sweepEnd = angle;
    if (!ready) return;
    const float lo = std::min(sweepStart, angle);
    const float hi = std::max(angle, sweepStart) + kWedgeOverlap;
    const float step = kFullTurn / static_cast<float>(segments);
    points.clear();
    int i = 0;
    // The first point is made in any case, and the cap leaves room for the closing point. With 32
    // segments the step is about 0.196; from 0 to an angle of 0.5, hi is about 0.598, so the loop
    // adds points at 0, 0.196, 0.393 and 0.589 and the closing one makes five.
    for (float a = lo; (hi > a || i == 0) && i < segments - 1; a += step) {
        points.push_back(edgePoint(a));
        ++i;
    }
    points.push_back(edgePoint(hi));
    // The number of triangles, one less than the number of points.
    pointCount = i;
}

// The ray's slope d is compared with the window's aspect to pick the edge it meets, for the right
// half first and then the left. In a window of 100 by 50 with its pivot at 50,25 the aspect is
// 0.5: an eighth of a turn gives d = -1, so the ray meets the top at x = 50 + 25 = 75, and a
// quarter turn gives d = 0 and the point 100,25.
gfx::PointF KSweepDial::edgePoint(float theta) const {
    const auto cx = static_cast<float>(centerX);
    const auto cy = static_cast<float>(centerY);
    const float s = std::sin(theta);
    // Straight up has no finite slope, so it is answered before the division.
    if (s == 0) return {cx, 0};
    const float d = -std::cos(theta) / s;
    if (s > 0) {
        if (d < -aspect) return {cx - cy / d, 0};
        if (d < aspect) return {width, cy + d * cx};
        return {cx + cy / d, height};
    }
    if (d > aspect) return {cx - cy / d, 0};
    if (d > -aspect) return {0, cy - d * cx};
    return {cx + cy / d, height};
}

void KSweepDial::drawOverlay(ui::DrawContext& context) {
    // The raw fraction: an empty range gives NaN, which is not 0, so its sliver of sweep still shows.
    const float fraction = (angle - minRot) / (maxRot - minRot);
    // The size checks also protect the divisions for the texture coordinates, which stretch the
    // sweep image over the whole window so that the wedge uncovers a part of it.
    if (context.renderer && sweep && fraction != 0 && pointCount > 0 && width > 0 && height > 0) {
        std::vector<gfx::Vertex> vertices;
        vertices.reserve(points.size() + 1);
        for (const gfx::PointF& point : points) {
            vertices.push_back({{point.x + context.originX, point.y + context.originY},
                                kOpaqueWhite,
                                {point.x / width, point.y / height}});
        }
        const auto cx = static_cast<float>(centerX);
        const auto cy = static_cast<float>(centerY);
        vertices.push_back({{cx + context.originX, cy + context.originY}, kOpaqueWhite, {cx / width, cy / height}});
        // The pivot is the last vertex and every triangle shares it: with five edge points it is
        // index 5, and the triangles run from 5,0,1 to 5,3,4.
        const int pivot = static_cast<int>(points.size());
        std::vector<int> indices;
        for (int k = 1; k <= pointCount; ++k) indices.insert(indices.end(), {pivot, k - 1, k});
        context.renderer->drawGeometry(sweep.get(), vertices, indices);
    }
    drawNeedleAndOverlay(context);
}

std::string KSweepDial::describe() const {
    return KDial::describe() + " wedge=" + std::to_string(pointCount) + (sweep ? "" : " (no sweep)");
}

}  // namespace kestrel::games::zephyr
