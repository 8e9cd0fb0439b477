#pragma once

#include <memory>

#include "sdk/sprite/sprite.h"

namespace kestrel::game {

/// A glow around a building: its texture, half transparent, centred and grown by the pulse. It draws nothing else.
class PulseSprite final : public sdk::Sprite {
public:
    using Sprite::Sprite;

    void draw(gfx::Renderer& renderer, const sdk::SpriteTransform& parentTransform) override;

    /// From 0 to 1.
    float pulse = 0;
};

/// A white picture with the alpha of `texture`; null when that cannot be read.
std::shared_ptr<gfx::Texture> makePulseTexture(gfx::TextureCache& cache, const gfx::Texture& texture);

}  // namespace kestrel::game
