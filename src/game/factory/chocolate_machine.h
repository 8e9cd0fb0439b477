#pragma once

#include "game/factory/chocolate_spec.h"

namespace kestrel::game {

/// The machine that empties the full trays: two fingers, and a model tray that shows the recipe and turns with them.
/// Its sprites belong to `parent`, which must outlive it.
class ChocolateMachine {
public:
    ChocolateMachine(const ChocolateSpec& spec, sdk::Sprite& parent, SpriteImageCache& images);

    /// Lets a swing that is under way go on.
    void startSwing();
    void restartSwing() { swingMs_ = 1; }
    /// One step of the factory.
    void advance();
    void reset();

private:
    struct Finger {
        /// Null when the machine has no fingers.
        sdk::Sprite* sprite = nullptr;
        gfx::PointF pivot;
        /// From the pivot to the sprite's centre, at rest.
        gfx::PointF offset;
        float restAngle = 0;

        void turn(float degrees) const;
    };

    void addFingers(const ChocolateSpec& spec, sdk::Sprite& machine, SpriteImageCache& images);
    void addTemplate(const ChocolateSpec& spec, sdk::Sprite& parent, SpriteImageCache& images);
    void swing(float degrees);

    int cycleMs_;
    /// The time into the swing; 0 at rest.
    int swingMs_ = 0;
    Finger upper_;
    Finger lower_;
    sdk::Sprite* trayTemplate_ = nullptr;
};

}  // namespace kestrel::game
