#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "gfx/text/layout.h"
#include "sdk/sprite/text_sprite.h"

/// The texts that the scenes write by themselves, which are all in one font.
namespace kestrel::game {

struct SceneTextLook {
    float size = 0;
    gfx::Color color;
    int align = gfx::text::kAlignCenter | gfx::text::kAlignMiddle;
};

/// Null without `fonts`.
std::unique_ptr<gfx::text::Layout> layOutSceneText(gfx::text::FontCache* fonts, std::string_view text,
                                                   const SceneTextLook& look, int width, int height);

/// Adds a square for a few large characters, centred on its position.
sdk::TextSprite* addCaption(sdk::Sprite& parent, int layer, std::string name, int side);
void setCaption(sdk::TextSprite& caption, std::string_view text, const gfx::Color& color, gfx::text::FontCache* fonts);

}  // namespace kestrel::game
