#include "game/port/path_sprite.h"

#include <algorithm>
#include <cmath>

#include "game/scene/heading.h"
#include "gfx/sprite_sheet.h"

namespace kestrel::game {
namespace {

/// A sprite that moves straight up or down keeps its flip.
constexpr float kLeastSidewaysMotion = 0.001F;

}  // namespace

void PathSprite::advance(float dtMs) {
    if (removed) return;
    // Equal factors are not applied at all, even when they are not 1.
    elapsedMs_ += speedFar != speedNear ? dtMs * depth_.interpolate(y, speedFar, speedNear) : dtMs;

    const gfx::PointF direction = moveAlongPath();
    updateFlip(direction);
    updateFrame(direction);
    scale = timing.cycleMode ? std::max(depth_.scaleAt(y), 0.0F) : depth_.scaleAt(y);
}

gfx::PointF PathSprite::moveAlongPath() {
    gfx::PointF direction;
    if (timing.hasEnded(elapsedMs_)) {
        setPosition(path.pointAt(1));
        removed = timing.motion == Motion::kOneWay;
        return direction;
    }
    const float fraction = timing.fractionAt(elapsedMs_);
    setPosition(path.pointAt(fraction, &direction));
    if (timing.motion == Motion::kBounce && fraction != lastFraction_) reversing_ = fraction < lastFraction_;
    lastFraction_ = fraction;
    return direction;
}

void PathSprite::updateFlip(gfx::PointF direction) {
    const float sideways = reversing_ ? -direction.x : direction.x;
    if (mirrored || std::abs(sideways) > kLeastSidewaysMotion) {
        flipX = mirrored || (mirrorWhenMovingRight && sideways > 0);
        if (overlay) overlay->flipX = flipX;
    }
    for (const auto& child : children()) {
        if (child->name == kTileName) child->flipX = flipX;
    }
}

/// A bounce on its way back still shows the frames of the way out.
void PathSprite::updateFrame(gfx::PointF direction) {
    if (!headingFrames || !sheet() || sheet()->frames.size() < 2) return;
    frame = frameForHeading(direction, static_cast<int>(sheet()->frames.size()));
    for (const auto& child : children()) {
        if (child.get() == overlay || child->name == kTileName) child->frame = frame;
    }
}

}  // namespace kestrel::game
