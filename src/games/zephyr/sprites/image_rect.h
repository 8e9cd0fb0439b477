#pragma once

#include "games/zephyr/sprites/draw_state.h"

namespace kestrel::gfx {
struct Texture;
}

namespace kestrel::games::zephyr {

class VSprite;

/// What a sprite shows now: its texture, the part of it, and the registration point in the state's mirroring.
struct ImageRect {
    const gfx::Texture* texture = nullptr;
    gfx::RectF source;
    float width = 0;
    float height = 0;
    float regX = 0;
    float regY = 0;

    /// The destination in the sprite's own space.
    gfx::RectF destination() const { return {-regX, -regY, width, height}; }
};

/// False when there is nothing to draw: no frame, no texture, or no size.
bool imageRectOf(const VSprite& sprite, int flips, ImageRect& out);

}  // namespace kestrel::games::zephyr
