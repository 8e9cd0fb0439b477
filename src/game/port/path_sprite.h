#pragma once

#include <string_view>

#include "game/port/path_motion.h"
#include "game/scene/depth_scale.h"
#include "gfx/bezier_path.h"
#include "sdk/sprite/sprite.h"

namespace kestrel::game {

/// The name of the children that repeat a sprite to its left and right.
inline constexpr std::string_view kTileName = "tile";

/// A sprite that moves along a path, scaled by its depth. Its overlay and its tiles follow its frame and its flip.
class PathSprite final : public sdk::Sprite {
public:
    using Sprite::Sprite;

    /// Equal scales give a fixed scale. Without this call the scale is 1.
    void setDepthScale(const DepthScale& depth) { depth_ = depth; }

    /// It is not on its path before the first call.
    void advance(float dtMs);

    gfx::BezierPath path;
    PathTiming timing;
    /// Factors of its speed at the two depths of `setDepthScale`.
    float speedFar = 1;
    float speedNear = 1;
    /// The frames of its sheet show it turning clockwise from straight up.
    bool headingFrames = true;
    bool mirrorWhenMovingRight = false;
    bool mirrored = false;
    /// One of its children, or null.
    sdk::Sprite* overlay = nullptr;

private:
    /// Gives the path's direction at the new place, or (0, 0).
    gfx::PointF moveAlongPath();
    void updateFlip(gfx::PointF direction);
    void updateFrame(gfx::PointF direction);

    DepthScale depth_;
    float elapsedMs_ = 0;
    float lastFraction_ = 0;
    bool reversing_ = false;
};

}  // namespace kestrel::game
