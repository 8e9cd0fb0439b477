#pragma once

#include <string_view>

#include "game/minigames/particles.h"

namespace kestrel::game {

struct FireworkArea {
    /// A launch is of a kind from 1 to this.
    int kinds = 1;
    /// Where it may burst.
    int x = 0;
    int width = 1;
    int y = 0;
    int height = 1;
};

/// Waits, launches and bursts, again and again. Its owner steps it, plays its sound and finds its picture.
class Firework {
public:
    static constexpr int kStepMs = 40;
    static constexpr int kRandomColour = -1;

    Firework(RandomEngines& random, int colourKind, const FireworkArea& area);

    /// The kind of a launch that happened in this step, else 0.
    int step();
    /// Draws only while it bursts. `texture` may be null.
    void draw(gfx::Renderer& renderer, const gfx::Texture* texture, gfx::PointF origin, float alpha) const;

    int colourKind() const { return colourKind_; }
    /// The picture of its particles. Empty for the colour kind that has none: such a firework is only heard.
    std::string_view imageName() const;
    bool isBursting() const { return state_ == State::kBursting; }
    /// Those of the last burst stay, unmoved, until the next one.
    const std::vector<Particle>& particles() const { return emitter_.particles(); }

private:
    enum class State { kWaiting, kLaunching, kBursting };

    int randomBelow(int count);
    void wait();
    int launch();
    void burst();

    RandomEngine& random_;
    FireworkArea area_;
    State state_ = State::kWaiting;
    /// The wait that is left, or the time for which it has burst.
    int timerMs_;
    gfx::PointF burstPoint_;
    int colourKind_;
    double emitSeconds_ = 0;
    ParticleEmitter emitter_;
};

}  // namespace kestrel::game
