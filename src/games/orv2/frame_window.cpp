/*
 * Paints a panel filled with one colour and a picture frame that lies around the outside of it.
 * Loading the style fills in the colour, the alpha and up to four textures; each drawing then
 * turns the texture sizes and the visible area into a list of pieces and paints them in list
 * order, so corners cover the edge tiles and the ornament covers both. Once a picture is loaded,
 * fill and frame move together from the normal pass to the unclipped one, because the frame
 * reaches beyond the window's rectangle.
 */
#include "games/orv2/frame_window.h"

#include <algorithm>
#include <cstdint>

#include "gfx/renderer.h"
#include "gfx/texture_cache.h"
#include "ui/style.h"
#include "ui/style_values.h"
#include "ui/window_manager.h"

namespace kestrel::game::orv2 {
namespace {

using Kind = FramePiece::Kind;

// The order has to match `FramePiece::Kind`: the same index selects the name, the texture and its
// size.
constexpr const char* kPictureKeys[] = {"corner", "top", "left", "ornament"};

bool counts(gfx::PointI size) {
    return size.x > 0 && size.y > 0;
}

/// The tiles k = 0, 1, ... at k x `tile` while that is at most `length`, limited to those that overlap
/// [`from`, `to`). In 64 bits, so that no length overflows.
struct TileRange {
    // The defaults describe no tiles: a loop from 0 to -1 does not run.
    std::int64_t first = 0;
    std::int64_t last = -1;
};

// `tile` must be above 0, which the callers ensure with `counts`. With length 100, tile 30 and the
// span 35 to 95, first is 35 / 30 = 1 and last is min(100 / 30, 94 / 30) = 3, so tiles start at
// 30, 60 and 90.
TileRange visibleTiles(int length, int tile, int from, int to) {
    if (length < 0 || to <= from) return {};
    // Division truncates towards zero, so for `to` = 0 the formula would give tile 0; the explicit
    // -1 keeps the range empty.
    const std::int64_t last = std::min<std::int64_t>(length / tile, to <= 0 ? -1 : (std::int64_t{to} - 1) / tile);
    const std::int64_t first = from <= 0 ? 0 : std::int64_t{from} / tile;
    return {first, last};
}

void addTopAndBottom(std::vector<FramePiece>& pieces, int width, int height, gfx::PointI top,
                     const gfx::RectI& visible) {
    const TileRange tiles = visibleTiles(width, top.x, visible.x, visible.x + visible.w);
    for (std::int64_t k = tiles.first; k <= tiles.last; ++k) {
        const int x = static_cast<int>(k * top.x);
        // The clip is the strip along the whole edge. It cuts off the last tile, which may start
        // before `width` and end beyond it, such as the one from 90 to 120 at width 100.
        pieces.push_back({Kind::kTop, {x, -top.y, top.x, top.y}, false, false, {0, -top.y, width, top.y}});
    }
    for (std::int64_t k = tiles.first; k <= tiles.last; ++k) {
        const int x = static_cast<int>(k * top.x);
        pieces.push_back({Kind::kTop, {x, height, top.x, top.y}, false, true, {0, height, width, top.y}});
    }
}

void addLeftAndRight(std::vector<FramePiece>& pieces, int width, int height, gfx::PointI left,
                     const gfx::RectI& visible) {
    const TileRange tiles = visibleTiles(height, left.y, visible.y, visible.y + visible.h);
    for (std::int64_t k = tiles.first; k <= tiles.last; ++k) {
        const int y = static_cast<int>(k * left.y);
        pieces.push_back({Kind::kLeft, {-left.x, y, left.x, left.y}, false, false, {-left.x, 0, left.x, height}});
    }
    for (std::int64_t k = tiles.first; k <= tiles.last; ++k) {
        const int y = static_cast<int>(k * left.y);
        // The right edge is the left picture mirrored, shown for the same rows as the left edge.
        pieces.push_back({Kind::kLeft, {width, y, left.x, left.y}, true, false, {width, 0, left.x, height}});
    }
}

}  // namespace

std::vector<FramePiece> computeFramePieces(int width, int height, const FramePictureSizes& sizes,
                                           const gfx::RectI& visible) {
    const gfx::PointI corner = sizes[0];
    const gfx::PointI top = sizes[1];
    const gfx::PointI left = sizes[2];
    const gfx::PointI ornament = sizes[3];
    std::vector<FramePiece> pieces;
    if (counts(top)) addTopAndBottom(pieces, width, height, top, visible);
    if (counts(left)) addLeftAndRight(pieces, width, height, left, visible);
    // The inset asks only for the left picture's width: one without height draws no edge, yet still moves the corners.
    const int inset = left.x > 0 ? left.x : corner.x;
    if (counts(corner)) {
        // The right corner ends as far outside the window as the left one starts. With width 200,
        // inset 10 and a corner 32 wide, the left spans -10 to 22 and the right 178 to 210.
        const int right = inset + width - corner.x;
        pieces.push_back({Kind::kCorner, {-inset, -corner.y, corner.x, corner.y}, false, false, {}});
        pieces.push_back({Kind::kCorner, {right, -corner.y, corner.x, corner.y}, true, false, {}});
        pieces.push_back({Kind::kCorner, {-inset, height, corner.x, corner.y}, false, true, {}});
        pieces.push_back({Kind::kCorner, {right, height, corner.x, corner.y}, true, true, {}});
    }
    if (counts(ornament)) {
        // Centred between the outer ends of the frame: inset 10, width 200 and an ornament of 60
        // give (20 + 200 - 60) / 2 - 10 = 70, so it spans 70 to 130.
        const int x = (2 * inset + width - ornament.x) / 2 - inset;
        pieces.push_back({Kind::kOrnament, {x, -ornament.y, ornament.x, ornament.y}, false, false, {}});
    }
    return pieces;
}

void FrameWindow::init(const ui::Style& style) {
    Window::init(style);
    if (const auto color = ui::readColor(style, "color")) color_ = *color;
    empty_ = style.boolean("empty").value_or(false);
    frameAlpha_ = ui::readFloat(style, "alpha", 1);
    for (std::size_t i = 0; i < pictureNames_.size(); ++i) {
        pictureNames_[i] = style.string(kPictureKeys[i]).value_or("");
        if (!pictureNames_[i].empty() && manager.textures) {
            pictures_[i] = manager.textures->loadTexture(pictureNames_[i]);
        }
    }
}

bool FrameWindow::hasUnclippedLayer() const {
    return std::ranges::any_of(pictures_, [](const auto& picture) { return picture != nullptr; });
}

void FrameWindow::draw(ui::DrawContext& context) {
    // With pictures the fill is left to `drawUnclipped` as well; painted in both passes, a
    // translucent fill would come out denser.
    if (!hasUnclippedLayer()) drawFrame(context);
}

void FrameWindow::drawUnclipped(ui::DrawContext& context) {
    drawFrame(context);
}

void FrameWindow::drawFrame(const ui::DrawContext& context) const {
    gfx::Renderer& renderer = *context.renderer;
    if (!empty_) {
        gfx::Color fill = color_;
        fill.a *= context.alpha;
        const gfx::RectI area{0, 0, std::max(rect.w, 0), std::max(rect.h, 0)};
        renderer.fillRect(context.onCanvas(area), fill);
    }
    if (!hasUnclippedLayer()) return;

    FramePictureSizes sizes{};
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        // A picture that is not loaded keeps the size 0 x 0 and yields no pieces, so the texture
        // looked up for a piece below is not null.
        if (pictures_[i]) sizes[i] = {pictures_[i]->width, pictures_[i]->height};
    }
    const gfx::PointI origin{static_cast<int>(context.originX), static_cast<int>(context.originY)};
    // The clip is in canvas coordinates and the pieces are in the window's: an origin of 300 and a
    // clip from 250 give a visible area from -50.
    const gfx::RectI visible{context.clip.x - origin.x, context.clip.y - origin.y, context.clip.w, context.clip.h};
    const gfx::Color tint{1, 1, 1, frameAlpha_ * context.alpha};
    for (const FramePiece& piece : computeFramePieces(rect.w, rect.h, sizes, visible)) {
        const gfx::Texture* picture = pictures_[static_cast<std::size_t>(piece.kind)].get();
        // Edge tiles carry a clip, corners and ornament do not. Each push needs its pop before the
        // next piece, or later pieces would be cut too.
        const bool clipped = piece.clip.w > 0;
        if (clipped) renderer.pushClip({piece.clip.x + origin.x, piece.clip.y + origin.y, piece.clip.w, piece.clip.h});
        renderer.drawTexture(picture, gfx::kWholeTexture, context.onCanvas(piece.place), tint, gfx::BlendMode::Normal,
                             0, {}, piece.flipX, piece.flipY);
        if (clipped) renderer.popClip();
    }
}

std::string FrameWindow::describe() const {
    std::string text = empty_ ? " empty" : "";
    for (const std::string& picture : pictureNames_) {
        if (!picture.empty()) text += " " + picture;
    }
    return text;
}

}  // namespace kestrel::game::orv2
