#include "ui/widgets/panel_border.h"

#include <algorithm>
#include <cstdint>

#include "base/numbers.h"
#include "gfx/renderer.h"

namespace kestrel::ui {
namespace {

/// The frames of a border's sheet, in order. The crest is optional.
enum class Piece : std::size_t { kTopLeft, kTopRight, kBottomLeft, kBottomRight, kLeft, kRight, kTop, kBottom, kCrest };

/// Draws a border's pieces with their anchors on the edge of a box.
class BorderPainter {
public:
    BorderPainter(const gfx::SpriteSheet& sheet, const DrawContext& context, const gfx::RectI& box)
        : sheet_(sheet), renderer_(*context.renderer), color_(gfx::kWhite.faded(context.alpha)), box_(box) {}

    void paint() const {
        if (!sheet_.image || !has(Piece::kBottom)) return;
        paintTopAndBottom();
        paintSides();
        place(Piece::kTopLeft, box_.x, box_.y);
        place(Piece::kTopRight, box_.right(), box_.y);
        place(Piece::kBottomLeft, box_.x, box_.bottom());
        place(Piece::kBottomRight, box_.right(), box_.bottom());
        if (has(Piece::kCrest)) place(Piece::kCrest, saturatingAdd(box_.x, box_.right()) / 2, box_.y);
    }

private:
    static constexpr int kEndless = DrawContext::kUnbounded;

    /// Calls `place` for each tile from `start` to `end`, but for those off the canvas: a panel may be vast. A piece
    /// without a positive size cannot fill an edge side by side, so only its first tile is placed: copies a pixel
    /// apart would each cover most of the others, and a damaged sheet would make every frame draw the panel's length
    /// of them over again.
    template <class Place>
    static void tile(int start, int end, int size, int anchor, int canvasSize, Place place) {
        const std::int64_t step = std::max(size, 1);
        const std::int64_t skipped = std::max<std::int64_t>((std::int64_t{anchor} - start) / step, 0);
        const std::int64_t stop = std::min<std::int64_t>(end, std::int64_t{canvasSize} + anchor);
        for (std::int64_t at = start + skipped * step; at < stop; at += step) {
            place(static_cast<int>(at));
            if (size <= 0) return;
        }
    }

    void paintTopAndBottom() const {
        const int left = std::max(box_.x, 0);
        const gfx::ScopedClip columns(renderer_, {left, -kEndless / 2, saturatingSub(box_.right(), left), kEndless});
        paintRow(Piece::kTop, box_.y);
        paintRow(Piece::kBottom, box_.bottom());
    }

    void paintSides() const {
        const int top = std::max(box_.y, 0);
        const gfx::ScopedClip rows(renderer_, {-kEndless / 2, top, kEndless, saturatingSub(box_.bottom(), top)});
        paintColumn(Piece::kLeft, box_.x);
        paintColumn(Piece::kRight, box_.right());
    }

    void paintRow(Piece piece, int y) const {
        const gfx::SpriteFrame& frame = frameOf(piece);
        tile(box_.x, box_.right(), frame.w, frame.regx, gfx::kCanvasWidth, [&](int x) { place(piece, x, y); });
    }

    void paintColumn(Piece piece, int x) const {
        const gfx::SpriteFrame& frame = frameOf(piece);
        tile(box_.y, box_.bottom(), frame.h, frame.regy, gfx::kCanvasHeight, [&](int y) { place(piece, x, y); });
    }

    void place(Piece piece, int x, int y) const {
        const gfx::SpriteFrame& frame = frameOf(piece);
        const gfx::RectI destination{saturatingSub(x, frame.regx), saturatingSub(y, frame.regy), frame.w, frame.h};
        renderer_.drawTexture(sheet_.image.get(), frame.source(), gfx::toRectF(destination), color_);
    }

    bool has(Piece piece) const { return static_cast<std::size_t>(piece) < sheet_.frames.size(); }
    const gfx::SpriteFrame& frameOf(Piece piece) const { return sheet_.frames[static_cast<std::size_t>(piece)]; }

    const gfx::SpriteSheet& sheet_;
    gfx::Renderer& renderer_;
    gfx::Color color_;
    gfx::RectI box_;
};

}  // namespace

void drawBorder(const gfx::SpriteSheet& sheet, const DrawContext& context, const gfx::RectI& box) {
    BorderPainter(sheet, context, box).paint();
}

}  // namespace kestrel::ui
