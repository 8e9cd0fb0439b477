/*
 * Lays out a fixed help text once and, on each call, draws it over a translucent dark box.
 */
#include "app/library/switch_badge.h"

#include "gfx/renderer.h"
#include "gfx/text/builtin_font.h"
#include "gfx/text/draw_text.h"

namespace kestrel::app {
namespace {

constexpr char kText[] = "Quillory: click to switch the game, or press Ctrl+Shift+G any time";
constexpr float kTextSize = 14;
constexpr gfx::Color kShade{0, 0, 0, 0.72F};

}  // namespace

SwitchBadge::SwitchBadge() {
    const gfx::text::TextStyle style{.font = gfx::text::builtinFont(),
                                     .size = kTextSize,
                                     .align = gfx::text::kAlignCenter | gfx::text::kAlignMiddle};
    // The text is centred in a box of 320 by 40 that starts at the origin, so `draw` shifts it by
    // the corner of `kRect`, 466 and 14.
    layout_ = gfx::text::layoutText(kText, style, kRect.w, kRect.h);
}

void SwitchBadge::draw(gfx::Renderer& renderer) const {
    renderer.fillRect(gfx::toRectF(kRect), kShade);
    gfx::text::drawText(*layout_, renderer, gfx::toPointF(kRect.x, kRect.y), 1);
}

}  // namespace kestrel::app
