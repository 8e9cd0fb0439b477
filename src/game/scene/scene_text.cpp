/*
 * Lays out scene texts in one font and puts them into caption sprites. A caption starts empty from
 * addCaption, and setCaption gives it a new layout whenever its text or colour changes. The box
 * size is stored in the sprite, so later texts are laid out for the same square.
 */
#include "game/scene/scene_text.h"

#include "gfx/text/font_cache.h"

namespace kestrel::game {
namespace {

constexpr std::string_view kSceneFont = "fonts/fertigo.mvec";
constexpr SceneTextLook kCaption{.size = 80};

}  // namespace

std::unique_ptr<gfx::text::Layout> layOutSceneText(gfx::text::FontCache* fonts, std::string_view text,
                                                   const SceneTextLook& look, int width, int height) {
    if (!fonts) return nullptr;
    const gfx::text::TextStyle style{.font = fonts->getFont(kSceneFont),
                                     .size = look.size,
                                     .color = look.color,
                                     .align = look.align,
                                     .fontCache = fonts};
    return gfx::text::layoutText(text, style, width, height);
}

sdk::TextSprite* addCaption(sdk::Sprite& parent, int layer, std::string name, int side) {
    // The null is the layout, which stays absent until setCaption is called.
    return parent.addChild(
        std::make_unique<sdk::TextSprite>(layer, std::move(name), nullptr, kCaption.align, side, side));
}

void setCaption(sdk::TextSprite& caption, std::string_view text, const gfx::Color& color, gfx::text::FontCache* fonts) {
    // The look leaves `align` at its default, which kCaption has as well, so the layout agrees
    // with the sprite. Without fonts the result is null and replaces any earlier layout.
    caption.layout = layOutSceneText(fonts, text, {kCaption.size, color}, caption.boxWidth, caption.boxHeight);
}

}  // namespace kestrel::game
