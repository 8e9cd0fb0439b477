#pragma once

#include <string>

#include "game/scene/heading.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/sprite_image_cache.h"

namespace kestrel::game {

/// An ingredient flies over the trays and the grid, and under the gun.
inline constexpr int kShotLayer = 8;

struct GunArt {
    std::string sheet = "image/gun.xml";
    std::string baseImage = "image/gun_base";
    /// For a picture that does not point up.
    float angleOffset = 0;
};

/// The gun at the end of the conveyor. Its sprites belong to `parent`, which must outlive it.
class Gun {
public:
    Gun(const GunArt& art, gfx::PointF pivot, sdk::Sprite& parent, SpriteImageCache& images)
        : pivot_(pivot), angleOffset_(art.angleOffset) {
        addPicture(parent, 0, "gun_base", images.texture(art.baseImage), pivot);
        barrel_ = addAnimation(parent, kLayer, "gun", images.sheet(art.sheet), pivot);
        barrel_->rotation = angleOffset_;
    }

    void aimAt(gfx::PointF point) { barrel_->rotation = aimAngle(point, pivot_) + angleOffset_; }

    gfx::PointF pivot() const { return pivot_; }
    sdk::Sprite& barrel() const { return *barrel_; }

private:
    static constexpr int kLayer = 10;

    gfx::PointF pivot_;
    float angleOffset_;
    sdk::Sprite* barrel_ = nullptr;
};

}  // namespace kestrel::game
