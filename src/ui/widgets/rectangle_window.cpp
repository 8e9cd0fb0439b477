/*
 * Fills a rectangle with one color and, if the style asks for it, fits the window and its parent
 * to the children once these are initialised.
 */
#include "ui/widgets/rectangle_window.h"

#include <algorithm>

#include "base/format.h"
#include "base/numbers.h"
#include "gfx/renderer.h"
#include "ui/style.h"
#include "ui/style_values.h"
#include "ui/widgets/text_window.h"

namespace kestrel::ui {
namespace {

constexpr int kDefaultShrinkPad = 5;

}  // namespace

void RectangleWindow::postChildrenInit(const Style& style) {
    Window::postChildrenInit(style);
    color_ = readColor(style, "color").value_or(gfx::kWhite);
    // Without an "alpha" entry the alpha that came with the color stays.
    color_.a = readFloat(style, "alpha", color_.a);
    swallow_ = style.boolean("swallow").value_or(false);
    invisible_ = style.boolean("invisible").value_or(false);
    if (style.boolean("shrink").value_or(false)) shrinkAroundChildren(readInt(style, "pad", kDefaultShrinkPad));
}

void RectangleWindow::draw(DrawContext& context) {
    if (invisible_) return;
    context.renderer->fillRect(context.onCanvas(localRect()), color_.faded(context.alpha));
}

std::string RectangleWindow::describe() const {
    return format(" color=%.2f,%.2f,%.2f,%.2f", color_.r, color_.g, color_.b, color_.a);
}

// Text children are first cut to their measured text. The pad widens each text child but is added
// to the height only once, at the end: a lone text of 40 by 12 at 0,0 with pad 5 becomes 45 wide,
// and this window 45 by 17. Only sizes change here, no positions.
void RectangleWindow::shrinkAroundChildren(int pad) {
    gfx::PointI least;
    gfx::PointI greatest;
    for (const auto& child : children) {
        if (const auto* text = dynamic_cast<const TextWindow*>(child.get())) {
            const gfx::RectI bounds = text->textBounds();
            child->rect.w = saturatingAdd(bounds.w, pad);
            child->rect.h = bounds.h;
        }
        least = {std::min(least.x, child->rect.x), std::min(least.y, child->rect.y)};
        greatest = {std::max(greatest.x, child->rect.right()), std::max(greatest.y, child->rect.bottom())};
    }
    rect.w = saturatingSub(greatest.x, least.x);
    rect.h = saturatingAdd(saturatingSub(greatest.y, least.y), pad);
    // The parent takes the same size, whatever its other children need.
    if (parent) {
        parent->rect.w = rect.w;
        parent->rect.h = rect.h;
    }
}

}  // namespace kestrel::ui
