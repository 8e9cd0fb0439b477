#pragma once

namespace kestrel::game {

/// What the world needs of a factory minigame. The window that implements it stores its id in `World::factoryWindowId`.
class FactoryScene {
public:
    virtual ~FactoryScene() = default;

    /// Once a frame, also in the background.
    virtual void tickSprites(double nowMs) = 0;
    /// When the application leaves the foreground, and again when it returns.
    virtual void pauseForWorld() = 0;
};

}  // namespace kestrel::game
