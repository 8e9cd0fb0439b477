#pragma once

#include <memory>

#include "base/random.h"
#include "sdk/sprite/sprite.h"

namespace kestrel::game {

/// The clouds that drift across the world map: one picture and a copy on either side of it.
class CloudBand final : public sdk::Sprite {
public:
    /// `picture` may be null. With a `crossingMs` below 1 the clouds stand still.
    CloudBand(int initialLayer, const std::shared_ptr<gfx::Texture>& picture, double crossingMs);

    /// Moves the clock to a random moment of a crossing; the clouds follow at the next `advance`.
    void startAtRandom(RandomEngine& random);
    /// A map without a width is as wide as the canvas.
    void advance(double dtMs, int mapWidth);

private:
    bool drifts() const { return crossingMs_ >= 1; }

    double crossingMs_;
    double clockMs_ = 0;
};

}  // namespace kestrel::game
