/*
 * Adds animation and caption sprites to a scene and measures sprites. Each new sprite is handed to
 * its parent as it is made, and the caller gets a plain pointer with which to set it up further. A
 * caption is made first and gets its words later from `setCaption`, which can run again for new
 * text.
 */
#include "game/factory/scene_parts.h"

#include "gfx/text/font_cache.h"
#include "gfx/text/layout.h"
#include "sdk/sprite/text_sprite.h"

namespace kestrel::game {
namespace {

constexpr const char* kCaptionFont = "fonts/fertigo.mvec";
constexpr float kCaptionSize = 80;
constexpr int kCaptionAlign = gfx::text::kAlignCenter | gfx::text::kAlignMiddle;

}  // namespace

sdk::Sprite* addAnimation(sdk::Sprite& parent, int layer, std::string name, std::shared_ptr<gfx::SpriteSheet> sheet,
                          gfx::PointF position) {
    // The sprite starts without a texture; the sheet set next supplies its picture.
    sdk::Sprite* sprite = addPicture(parent, layer, std::move(name), nullptr, position);
    sprite->setSheet(std::move(sheet));
    return sprite;
}

sdk::TextSprite* addCaption(sdk::Sprite& parent, int layer, std::string name, int side) {
    return parent.addChild(
        std::make_unique<sdk::TextSprite>(layer, std::move(name), nullptr, kCaptionAlign, side, side));
}

void setCaption(sdk::TextSprite& caption, std::string_view text, const gfx::Color& color, gfx::text::FontCache* fonts) {
    if (!fonts) return;
    const gfx::text::TextStyle style{.font = fonts->getFont(kCaptionFont),
                                     .size = kCaptionSize,
                                     .color = color,
                                     .align = kCaptionAlign,
                                     .fontCache = fonts};
    // The layout is built whole for the caption's own box, so a change of text or colour takes
    // another call.
    caption.layout = gfx::text::layoutText(text, style, caption.boxWidth, caption.boxHeight);
}

gfx::PointF pictureSize(const sdk::Sprite& sprite) {
    const gfx::RectI rect = sprite.localRect();
    return gfx::toPointF(rect.w, rect.h);
}

}  // namespace kestrel::game
