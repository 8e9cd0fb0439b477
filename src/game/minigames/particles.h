#pragma once

#include <cstddef>
#include <vector>

#include "base/random.h"
#include "gfx/geometry.h"

namespace kestrel::gfx {
class Renderer;
struct Texture;
}  // namespace kestrel::gfx

/// Lengths are in pixels, angles in radians, and rates are per second.
namespace kestrel::game {

struct Particle {
    /// From the emitter's origin.
    gfx::PointF position;
    gfx::PointF velocity;
    gfx::PointF acceleration;
    float scale = 1;
    float angle = 0;
    float spin = 0;
    float ageMs = 0;
    gfx::Color colour;
};

struct ParticleRange {
    float lo = 0;
    float hi = 0;
};

inline constexpr ParticleRange kAnyAngle{0, 6.2831855F};

/// What an emitter's particles are like. A new one draws its values from the ranges, in the order of the members.
struct ParticleSpec {
    std::size_t maxParticles = 0;
    ParticleRange x;
    ParticleRange y;
    ParticleRange scale;
    ParticleRange ax;
    ParticleRange ay;
    ParticleRange vx;
    ParticleRange vy;
    ParticleRange angle;
    ParticleRange spin;
    float shrink = 0;
    gfx::Color startColour;
    gfx::Color endColour;
    float lifeMs = 0;
};

class ParticleEmitter {
public:
    /// Draws from the stream of the effects.
    ParticleEmitter(const ParticleSpec& spec, RandomEngines& random) : spec_(spec), random_(random.effects()) {}

    /// Adds `amount` to the credit, spends that on particles and tells how many it made. What a full emitter cannot
    /// spend stays for a later call.
    int emit(float amount);
    void update(int ms);
    /// `texture` may be null.
    void draw(gfx::Renderer& renderer, const gfx::Texture* texture, gfx::PointF origin, float alpha) const;

    /// The oldest first.
    const std::vector<Particle>& particles() const { return particles_; }

private:
    float randomIn(ParticleRange range);
    Particle makeParticle();

    ParticleSpec spec_;
    RandomEngine& random_;
    std::vector<Particle> particles_;
    float credit_ = 0;
};

/// A fountain that runs harder and longer the greater its amount, and ends a second after its last particle.
class ParticleBurst {
public:
    static constexpr int kTickMs = 50;

    ParticleBurst(const ParticleSpec& spec, RandomEngines& random) : emitter_(spec, random) {}

    void start(double amount);
    /// True when the burst is over.
    bool tick();

    const ParticleEmitter& emitter() const { return emitter_; }

private:
    ParticleEmitter emitter_;
    double secondsLeft_ = 0;
    double rate_ = 0;
};

}  // namespace kestrel::game
