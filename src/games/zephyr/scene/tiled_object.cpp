/*
 * Draws an image as a resizable box by cutting it into nine pieces. `splitAxis` solves columns and
 * rows independently, `buildNinePatch` pairs their bands into pieces with a source, a centre and a
 * scale, and `drawSelf` turns the pieces into quads in box coordinates and moves them through the
 * sprite's matrix. The margins and the box size come from the object's table; the pixels come from
 * the current sheet frame or, without a sheet, from the plain image.
 */
#include "games/zephyr/scene/tiled_object.h"

#include <algorithm>
#include <cmath>

#include "games/zephyr/scene/style_chain.h"
#include "games/zephyr/sprites/scene.h"
#include "gfx/quad.h"
#include "gfx/renderer.h"
#include "gfx/texture.h"

namespace kestrel::games::zephyr {
namespace {

/// One axis of a box: the sources and centres of its three bands, and the stretch of the middle one.
struct Bands {
    // Sizes and starts are in image pixels, centres in box pixels; `scale` leads from one to the
    // other for the middle band.
    float firstSize = 0;
    float lastStart = 0;
    float lastSize = 0;
    float middleSize = 0;
    float scale = 1;
    float firstCentre = 0;
    float lastCentre = 0;
    float middleCentre = 0;
};

// An image of 30 in a box of 100 with margins of 10 gives bands 0..10, 10..20 and 20..30. The box
// keeps 80 for the middle, so its scale is 8, and the centres are 5, 50 and 95.
Bands splitAxis(float image, float box, float before, float after) {
    Bands bands;
    // An image smaller than its margin gives what it has: 8 pixels for a margin of 10 stay 8 wide,
    // centred at 5.
    bands.firstSize = std::min(image, before);
    bands.lastStart = std::max(image - after, 0.0F);
    bands.lastSize = image - bands.lastStart;
    bands.middleSize = bands.lastStart - bands.firstSize;
    const float boxMiddle = box - before - after;
    // Equal ends mean an empty middle, and the test avoids dividing by zero. When the margins
    // overlap in the image, as 10 and 10 do in 16, `middleSize` is -4 and the piece is later
    // marked as not drawn.
    if (bands.lastStart != bands.firstSize) bands.scale = boxMiddle / bands.middleSize;
    bands.firstCentre = before / 2;
    bands.lastCentre = box - after / 2;
    bands.middleCentre = before + boxMiddle / 2;
    return bands;
}

/// The band of an axis: 0 first, 1 last, 2 middle.
struct Band {
    float start;
    float size;
    float centre;
    float scale;
};

Band bandOf(const Bands& bands, int which) {
    switch (which) {
        case 0: return {0, bands.firstSize, bands.firstCentre, 1};
        case 1: return {bands.lastStart, bands.lastSize, bands.lastCentre, 1};
        default: return {bands.firstSize, bands.middleSize, bands.middleCentre, bands.scale};
    }
}

/// Column and row of each piece, in drawing order.
constexpr std::array<std::array<int, 2>, 9> kPieces{{
    {0, 0},
    {1, 0},
    {0, 1},
    {1, 1},
    {2, 0},
    {2, 1},
    {0, 2},
    {1, 2},
    {2, 2},
}};

}  // namespace

std::array<NinePatch, 9> buildNinePatch(float imageW, float imageH, float boxW, float boxH, float x1, float x2,
                                        float y1, float y2) {
    const Bands columns = splitAxis(imageW, boxW, x1, x2);
    const Bands rows = splitAxis(imageH, boxH, y1, y2);
    std::array<NinePatch, 9> pieces;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Band column = bandOf(columns, kPieces[i][0]);
        const Band row = bandOf(rows, kPieces[i][1]);
        // With all margins 0, the first and last bands are empty on both axes, so the centre alone
        // is drawn, stretched over the whole box.
        pieces[i] = {column.start, row.start,     column.size,
                     row.size,     column.centre, row.centre,
                     column.scale, row.scale,     column.size > 0 && row.size > 0};
    }
    return pieces;
}

std::shared_ptr<TiledObject> makeTiledObject(script::ScriptContext& context, const std::string& name,
                                             const std::string& type) {
    return std::make_shared<TiledObject>(context, name, type);
}

void TiledObject::loadFromTable(const StyleChain& chain) {
    // Own table and style only, so a reload without a key resets it.
    x1 = chain.getInt("x1", 0, 0);
    x2 = chain.getInt("x2", 0, 0);
    y1 = chain.getInt("y1", 0, 0);
    y2 = chain.getInt("y2", 0, 0);
    w = chain.getInt("w", 0, 0);
    h = chain.getInt("h", 0, 0);
    VObject::loadFromTable(chain);
}

void TiledObject::finishLoad() {
    setState("background", "default", "default");
    VObject::finishLoad();
}

void TiledObject::copyInto(VSprite& target) {
    VObject::copyInto(target);
    // A target of another kind gets just the part that `VObject` copies.
    if (auto* box = dynamic_cast<TiledObject*>(&target)) {
        box->x1 = x1;
        box->x2 = x2;
        box->y1 = y1;
        box->y2 = y2;
        box->w = w;
        box->h = h;
    }
}

void TiledObject::drawSelf(gfx::Renderer& renderer, const SpriteDrawState& ownState) {
    if (w < 1 || h < 1) return;
    const gfx::Texture* texture = nullptr;
    gfx::RectF frameRect;
    // A sheet takes precedence: if its frame or image is missing, nothing is drawn, and `image` is
    // not tried instead.
    if (sheetRef) {
        const gfx::SpriteFrame* record = currentFrameRecord();
        if (!record || !sheetRef->image) return;
        texture = sheetRef->image.get();
        frameRect = record->source();
    } else if (image) {
        texture = image.get();
        frameRect = {0, 0, static_cast<float>(image->width), static_cast<float>(image->height)};
    }
    if (!texture) return;
    if (scene) scene->noteTexture(*texture);

    const gfx::Color colour{tint.r, tint.g, tint.b, ownState.alpha * tint.a};
    const gfx::BlendMode mode = isAdditiveBlend(ownState.blend) ? gfx::BlendMode::Additive : gfx::BlendMode::Normal;
    const auto pieces =
        buildNinePatch(frameRect.w, frameRect.h, static_cast<float>(w), static_cast<float>(h), static_cast<float>(x1),
                       static_cast<float>(x2), static_cast<float>(y1), static_cast<float>(y2));
    for (const NinePatch& piece : pieces) {
        if (!piece.drawn) continue;
        // Piece coordinates are relative to the frame, so the frame's place in the sheet is added.
        const gfx::RectF source{frameRect.x + piece.srcX, frameRect.y + piece.srcY, piece.srcW, piece.srcH};
        const float width = piece.srcW * piece.scaleX;
        const float height = piece.srcH * piece.scaleY;
        // From centre to top-left corner: a middle band of 10 scaled by 8 is 80 wide around 50, so
        // it covers 10..90 and meets both corner pieces.
        const gfx::RectF destination{piece.centerX - width / 2, piece.centerY - height / 2, width, height};
        gfx::Quad quad =
            gfx::buildTexturedQuad(source, destination, texture->width, texture->height, colour, 0, {}, false, false);
        // The matrix comes last, so position, scale and rotation act on the box as a whole and the
        // pieces stay joined.
        for (gfx::Vertex& vertex : quad) vertex.position = ownState.matrix.apply(vertex.position);
        renderer.drawGeometry(texture, quad, gfx::kQuadIndices, mode);
    }
}

gfx::RectF TiledObject::localBounds(const SpriteDrawState& ownState) {
    if (w <= 0 || h <= 0) return {};
    const gfx::PointF a = ownState.matrix.apply({0, 0});
    const gfx::PointF b = ownState.matrix.apply({static_cast<float>(w), static_cast<float>(h)});
    // The minimum and the absolute value keep the size positive when the matrix mirrors the box:
    // corners at x 100 and 60 give a left edge of 60 and a width of 40.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The whole bounding rectangle counts, transparent pixels included. Right and bottom edges are
// outside: a box at 10 that is 40 wide takes 10 to 49.
bool TiledObject::hitTestSelf(PointI point, const SpriteDrawState& ownState, int /*threshold*/) {
    const gfx::RectF box = localBounds(ownState);
    if (box.w <= 0 || box.h <= 0) return false;
    const auto px = static_cast<float>(point.x);
    const auto py = static_cast<float>(point.y);
    return px >= box.x && px < box.x + box.w && py >= box.y && py < box.y + box.h;
}

}  // namespace kestrel::games::zephyr
