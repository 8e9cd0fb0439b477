/*
 * Paints a panel as a fill with picture pieces around it. init loads the pieces and reads the
 * color and the hollow flag; draw turns the loaded pictures into sizes, brings the clip into
 * window coordinates and hands both to layoutFrame. That gives a list of placed pieces, which draw
 * paints in list order. A missing picture has size zero throughout, and this is what keeps it out
 * of the list.
 */
#include "games/orv1/windows/frame_window.h"

#include <algorithm>

#include "gfx/renderer.h"
#include "gfx/texture.h"
#include "gfx/texture_cache.h"
#include "script/script_context.h"
#include "ui/style.h"
#include "ui/style_values.h"
#include "ui/window_manager.h"

namespace kestrel::game::orv1 {
namespace {

// In the order of FrameSlot, whose values index this array, the sizes and the loaded pieces alike.
constexpr const char* kPieceImages[kFrameSlots] = {"image/frameul", "image/frameur", "image/framell",
                                                   "image/framelr", "image/frameh",  "image/framev"};
/// The fill leaves this much of the border's inside free.
constexpr int kFillInset = 5;
// Taken off the whole width and height, so 10 pixels stay free at the right and bottom: a 200 by
// 100 window is filled with 185 by 85 from 5,5.
constexpr int kFillShrink = 15;

// Collects pieces in the order of the calls, which becomes the painting order. It refers to the
// caller's sizes without copying them, so they must outlive it.
class Placer {
public:
    Placer(const std::array<gfx::PointI, kFrameSlots>& sizes, const gfx::RectI& visible)
        : sizes_(sizes), visible_(visible) {}

    gfx::PointI size(FrameSlot slot) const { return sizes_[static_cast<std::size_t>(slot)]; }

    // Corners are not tested against the visible part, as there are at most four.
    void place(FrameSlot slot, int x, int y) {
        const gfx::PointI s = size(slot);
        if (s.x > 0 && s.y > 0) pieces.push_back({slot, x, y, s.x, s.y});
    }

    /// Tiles from `start` every tile width while below `end`, on the row at `y`.
    void row(FrameSlot slot, int start, int end, int y) {
        const gfx::PointI s = size(slot);
        // The size test also protects what follows: a tile width of zero would divide by zero in
        // span and never end the loop. The rest drops a row that lies wholly above or below the
        // visible part.
        if (s.x <= 0 || s.y <= 0 || y >= visible_.bottom() || y + s.y <= visible_.y) return;
        // Tiles are not cut to fit, so the last may reach past the end: from 20 to 100 with 30
        // wide tiles they start at 20, 50 and 80, and the last ends at 110.
        const auto [first, last] = span(start, s.x, std::min(end, visible_.right()), visible_.x);
        for (std::int64_t x = first; x < last; x += s.x) pieces.push_back({slot, static_cast<int>(x), y, s.x, s.y});
    }

    /// Tiles from `start` every tile height while below `end`, in the column at `x`.
    void column(FrameSlot slot, int start, int end, int x) {
        const gfx::PointI s = size(slot);
        if (s.x <= 0 || s.y <= 0 || x >= visible_.right() || x + s.x <= visible_.x) return;
        const auto [first, last] = span(start, s.y, std::min(end, visible_.bottom()), visible_.y);
        for (std::int64_t y = first; y < last; y += s.y) pieces.push_back({slot, x, static_cast<int>(y), s.x, s.y});
    }

    std::vector<FramePiece> pieces;

private:
    /// The first tile that reaches `from`, and where the run stops.
    static std::pair<std::int64_t, std::int64_t> span(std::int64_t start, std::int64_t step, std::int64_t end,
                                                      std::int64_t from) {
        // Skips whole tiles only, so the pattern stays in place whatever is visible. With a start
        // of 20, tiles of 30 and a visible part from 100, it skips 60 and begins at 80, the tile
        // that covers 100. The 64-bit numbers keep the loop's last addition from overflowing.
        std::int64_t first = start;
        if (from > start) first += (from - start) / step * step;
        return {first, end};
    }

    const std::array<gfx::PointI, kFrameSlots>& sizes_;
    gfx::RectI visible_;
};

}  // namespace

std::vector<FramePiece> layoutFrame(int w, int h, const std::array<gfx::PointI, kFrameSlots>& sizes,
                                    const gfx::RectI& visible) {
    using enum FrameSlot;
    Placer placer(sizes, visible);
    const gfx::PointI upperLeft = placer.size(kUpperLeft);
    const gfx::PointI upperRight = placer.size(kUpperRight);
    const gfx::PointI lowerLeft = placer.size(kLowerLeft);
    const gfx::PointI lowerRight = placer.size(kLowerRight);
    const gfx::PointI horizontal = placer.size(kHorizontal);
    const gfx::PointI vertical = placer.size(kVertical);
    // The order matters: edge runs start after one corner and may run into the next, so that next
    // corner is placed later and covers the overhang.
    placer.place(kUpperLeft, 0, 0);
    placer.row(kHorizontal, upperLeft.x, w, 0);
    placer.column(kVertical, upperLeft.y, h, 0);
    // Set back by the edge picture's own width, not the corner's, so it meets the right side even
    // when the two differ.
    placer.column(kVertical, upperRight.y, h, w - vertical.x);
    placer.place(kUpperRight, w - upperRight.x, 0);
    placer.place(kLowerLeft, 0, h - lowerLeft.y);
    placer.row(kHorizontal, lowerLeft.x, w, h - horizontal.y);
    placer.place(kLowerRight, w - lowerRight.x, h - lowerRight.y);
    // A member is not moved by a plain return, so the move saves a copy of the list.
    return std::move(placer.pieces);
}

FrameWindow::FrameWindow(ui::WindowManager& owner, script::ScriptContext& context) : Window(owner), context_(context) {}

FrameWindow::~FrameWindow() = default;

void FrameWindow::init(const ui::Style& style) {
    Window::init(style);
    color_ = ui::readColor(style, "color").value_or(gfx::kWhite);
    hollow_ = style.boolean("hollow").value_or(false);
    for (std::size_t i = 0; i < kFrameSlots; ++i) {
        // The frame says itself which piece is missing.
        if (manager.textures) pieces_[i] = manager.textures->loadIfPresent(kPieceImages[i]);
        // The slot stays null and the rest of the border still loads. The image name is part of
        // the log key, so each missing piece is reported for itself.
        if (pieces_[i]) continue;
        const std::string image = kPieceImages[i];
        context_.logOnce("orv1-frame-" + image,
                         "[orv1] Frame: " + image + " not found, that part of the border is not drawn");
    }
}

void FrameWindow::draw(ui::DrawContext& context) {
    if (!context.renderer) return;
    gfx::Renderer& renderer = *context.renderer;
    if (!hollow_) {
        // A side shorter than 15 pixels would come out negative, so it is held at zero.
        const gfx::RectF fill{context.originX + kFillInset, context.originY + kFillInset,
                              static_cast<float>(std::max(rect.w - kFillShrink, 0)),
                              static_cast<float>(std::max(rect.h - kFillShrink, 0))};
        renderer.fillRect(fill, color_.faded(context.alpha));
    }
    std::array<gfx::PointI, kFrameSlots> sizes{};
    for (std::size_t i = 0; i < kFrameSlots; ++i) {
        if (pieces_[i]) sizes[i] = {pieces_[i]->width, pieces_[i]->height};
    }
    // Rounded down rather than toward zero, so an origin of -0.5 gives -1.
    const gfx::RectI onCanvas{static_cast<int>(std::floor(context.originX)),
                              static_cast<int>(std::floor(context.originY)), rect.w, rect.h};
    gfx::RectI visible = gfx::intersection(onCanvas, context.clip);
    // layoutFrame counts from the window's corner: with the window at 100 and a clip that starts
    // at 150, the visible part starts at 50.
    visible.x -= onCanvas.x;
    visible.y -= onCanvas.y;
    const gfx::Color white = gfx::kWhite.faded(context.alpha);
    for (const FramePiece& piece : layoutFrame(rect.w, rect.h, sizes, visible)) {
        const gfx::RectF destination{context.originX + static_cast<float>(piece.x),
                                     context.originY + static_cast<float>(piece.y), static_cast<float>(piece.w),
                                     static_cast<float>(piece.h)};
        // The picture is not null here, because only pieces with a size above zero are laid out.
        renderer.drawTexture(pieces_[static_cast<std::size_t>(piece.piece)].get(), gfx::kWholeTexture, destination,
                             white);
    }
}

std::string FrameWindow::describe() const {
    return hollow_ ? " hollow" : "";
}

}  // namespace kestrel::game::orv1
