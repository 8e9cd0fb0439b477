#include "ui/widgets/hsq_window.h"

#include <algorithm>
#include <cstdint>

#include "base/format.h"
#include "base/numbers.h"
#include "gfx/renderer.h"
#include "gfx/sprite_sheet.h"
#include "gfx/sprite_sheet_cache.h"
#include "ui/style.h"
#include "ui/style_values.h"
#include "ui/window_manager.h"

namespace kestrel::ui {
namespace {

/// The frames of a border's sheet, in order. The crest is optional.
enum class Piece : std::size_t { TopLeft, TopRight, BottomLeft, BottomRight, Left, Right, Top, Bottom, Crest };

/// Draws a border's pieces with their anchors on the edge of a box.
class BorderPainter {
public:
    BorderPainter(const gfx::SpriteSheet& sheet, const DrawContext& context, const gfx::RectI& box)
        : sheet_(sheet), renderer_(*context.renderer), color_(gfx::kWhite.faded(context.alpha)), box_(box) {}

    void paint() const {
        if (!sheet_.image || !has(Piece::Bottom)) return;
        paintTopAndBottom();
        paintSides();
        place(Piece::TopLeft, box_.x, box_.y);
        place(Piece::TopRight, box_.right(), box_.y);
        place(Piece::BottomLeft, box_.x, box_.bottom());
        place(Piece::BottomRight, box_.right(), box_.bottom());
        if (has(Piece::Crest)) place(Piece::Crest, saturatingAdd(box_.x, box_.right()) / 2, box_.y);
    }

private:
    static constexpr int kEndless = DrawContext::kUnbounded;

    /// Calls `place` for each tile from `start` to `end`, but for those off the canvas: a panel may be vast.
    template <class Place>
    static void tile(int start, int end, int size, int anchor, int canvasSize, Place place) {
        const std::int64_t step = std::max(size, 1);
        const std::int64_t skipped = std::max<std::int64_t>((std::int64_t{anchor} - start) / step, 0);
        const std::int64_t stop = std::min<std::int64_t>(end, std::int64_t{canvasSize} + anchor);
        for (std::int64_t at = start + skipped * step; at < stop; at += step) place(static_cast<int>(at));
    }

    void paintTopAndBottom() const {
        const int left = std::max(box_.x, 0);
        const gfx::ScopedClip columns(renderer_, {left, -kEndless / 2, saturatingSub(box_.right(), left), kEndless});
        paintRow(Piece::Top, box_.y);
        paintRow(Piece::Bottom, box_.bottom());
    }

    void paintSides() const {
        const int top = std::max(box_.y, 0);
        const gfx::ScopedClip rows(renderer_, {-kEndless / 2, top, kEndless, saturatingSub(box_.bottom(), top)});
        paintColumn(Piece::Left, box_.x);
        paintColumn(Piece::Right, box_.right());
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

HSQWindow::HSQWindow(WindowManager& owner) : Window(owner) {
    alpha = 0;
}

void HSQWindow::postChildrenInit(const Style& style) {
    Window::postChildrenInit(style);
    swallowMouse_ = style.boolean("swallowmouse").value_or(false);
    const std::string frameName = style.string("frame").value_or("");
    color_ = readColor(style, "color").value_or(color_);
    fill_ = style.boolean("fill").value_or(fill_);

    if (color_.a >= 0 && color_.a <= 1) {
        alpha = color_.a;
        for (const auto& child : children) child->setAlphaTree(color_.a);
    }
    if (!frameName.empty()) loadFrame(frameName);
}

void HSQWindow::loadFrame(const std::string& frameName) {
    const bool hasExtension = frameName.find(".xml") != std::string::npos;
    if (manager.sheets) frameSheet_ = manager.sheets->loadSheet(hasExtension ? frameName : frameName + ".xml");
    if (!frameSheet_ && manager.reportedKeys.first("HSQWindow.frame:" + frameName)) {
        manager.logError("[frame] '" + frameName + "' is not a sprite sheet; the border is not drawn");
    }
}

void HSQWindow::draw(DrawContext& context) {
    if (fill_ && context.alpha > 0) {
        context.renderer->fillRect(context.onCanvas({0, 0, rect.w, rect.h}),
                                   {color_.r, color_.g, color_.b, context.alpha});
    }
}

void HSQWindow::drawUnclipped(DrawContext& context) {
    if (frameSheet_ && context.alpha > 0) {
        const gfx::RectI box{saturate(context.originX), saturate(context.originY), rect.w, rect.h};
        BorderPainter(*frameSheet_, context, box).paint();
    }
}

std::string HSQWindow::describe() const {
    return format(" color=%.2f,%.2f,%.2f,%.2f%s%s", color_.r, color_.g, color_.b, color_.a,
                  swallowMouse_ ? " swallowmouse" : "", fill_ ? "" : " nofill");
}

}  // namespace kestrel::ui
