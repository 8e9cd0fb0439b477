#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/scene_sprites.h"

namespace kestrel::gfx::text {
class FontCache;
}
namespace kestrel::sdk {
class TextSprite;
}

/// The kinds of sprite that the factories' scenes are made of. Each belongs to the parent that it is added to.
namespace kestrel::game {

sdk::Sprite* addAnimation(sdk::Sprite& parent, int layer, std::string name, std::shared_ptr<gfx::SpriteSheet> sheet,
                          gfx::PointF position = {});

/// A square for a few large characters, centred on its position.
sdk::TextSprite* addCaption(sdk::Sprite& parent, int layer, std::string name, int side);

/// Does nothing without fonts.
void setCaption(sdk::TextSprite& caption, std::string_view text, const gfx::Color& color, gfx::text::FontCache* fonts);

/// The size of a sprite's frame or texture.
gfx::PointF pictureSize(const sdk::Sprite& sprite);

}  // namespace kestrel::game
