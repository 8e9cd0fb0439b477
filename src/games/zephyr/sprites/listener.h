#pragma once

#include "games/zephyr/sprites/draw_state.h"

namespace kestrel::games::zephyr {

class VSprite;

/// Receives a sprite's mouse events besides the sprite itself. Points are relative to the sprite's own position.
class SpriteListener {
public:
    virtual ~SpriteListener() = default;
    virtual void onEnter(VSprite&) {}
    virtual void onLeave(VSprite&) {}
    virtual void onPress(VSprite&, PointI) {}
    virtual void onMove(VSprite&, PointI) {}
    virtual void onRelease(VSprite&, PointI) {}
    virtual void onDrag(VSprite&, PointI) {}
    virtual void onClick(VSprite&) {}

    /// Skipped at once, and dropped at the sprite's next tick.
    bool removed = false;
};

}  // namespace kestrel::games::zephyr
