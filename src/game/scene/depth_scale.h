#pragma once

namespace kestrel::game {

/// The perspective of a scene: a sprite has `farScale` at `yFar` and `nearScale` at `yNear`, and the line through those
/// two goes on beyond them.
struct DepthScale {
    float yFar = 0;
    float yNear = 0;
    float farScale = 1;
    float nearScale = 1;

    bool isFlat() const { return yFar == yNear; }

    /// Any quantity that goes with depth; a flat scene gives `atFar`.
    float interpolate(float y, float atFar, float atNear) const {
        const float nearness = isFlat() ? 0 : (y - yFar) / (yNear - yFar);
        return (atNear - atFar) * nearness + atFar;
    }

    float scaleAt(float y) const { return interpolate(y, farScale, nearScale); }
};

}  // namespace kestrel::game
