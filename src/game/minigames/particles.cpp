/*
 * Moves and draws short-lived particles, and runs them as a timed fountain. A burst turns an
 * amount into a rate and a duration; its ticks then feed the emitter's credit and advance the
 * particles by a fixed 50 ms. Drawing changes nothing, so motion depends on the ticks and not on
 * the frame rate.
 */
#include "game/minigames/particles.h"

#include <algorithm>

#include "game/windows/window_helpers.h"

namespace kestrel::game {
namespace {

constexpr float kQuarterTurn = 1.5707964F;
constexpr float kDegreesPerRadian = 57.295776F;

constexpr double kBurstRatePerAmount = 10;
constexpr double kBurstSecondsPerAmount = 0.5;
constexpr double kBurstFallSeconds = 1;
constexpr double kBurstTickSeconds = ParticleBurst::kTickMs / 1000.0;

gfx::Color blend(const gfx::Color& from, const gfx::Color& to, float t) {
    const auto channel = [t](float a, float b) { return a + t * (b - a); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

}  // namespace

// A range with equal ends takes no number from the random stream, so widening a fixed range shifts
// the values that follow it.
float ParticleEmitter::randomIn(ParticleRange range) {
    if (range.lo == range.hi) return range.lo;
    return range.lo + (range.hi - range.lo) * static_cast<float>(script::uniform01(random_));
}

Particle ParticleEmitter::makeParticle() {
    Particle particle;
    particle.position = {randomIn(spec_.x), randomIn(spec_.y)};
    particle.scale = randomIn(spec_.scale);
    particle.acceleration = {randomIn(spec_.ax), randomIn(spec_.ay)};
    particle.velocity = {randomIn(spec_.vx), randomIn(spec_.vy)};
    particle.angle = randomIn(spec_.angle);
    particle.spin = randomIn(spec_.spin);
    particle.colour = spec_.startColour;
    return particle;
}

// Credit may go below zero, which carries fractions over: with amounts of 0.4, the first call
// makes one particle and leaves -0.6, the second makes none, and the third reaches 0.2 and makes
// another.
int ParticleEmitter::emit(float amount) {
    int made = 0;
    credit_ += amount;
    while (credit_ > 0) {
        credit_ -= 1;
        if (particles_.size() >= spec_.maxParticles) break;
        particles_.push_back(makeParticle());
        ++made;
    }
    return made;
}

void ParticleEmitter::update(int ms) {
    const auto elapsedMs = static_cast<float>(ms);
    const float seconds = elapsedMs / 1000;
    for (Particle& particle : particles_) {
        particle.position = particle.position + particle.velocity * seconds;
        particle.velocity = particle.velocity + particle.acceleration * seconds;
        // Uses the age before this step. Particles past their life were erased by the previous
        // update, so the fraction stays within 1.
        particle.colour = blend(spec_.startColour, spec_.endColour, std::max(particle.ageMs, 0.0F) / spec_.lifeMs);
        particle.scale -= seconds * spec_.shrink;
        particle.angle += seconds * particle.spin;
        particle.ageMs += elapsedMs;
    }
    std::erase_if(particles_, [this](const Particle& particle) { return particle.ageMs > spec_.lifeMs; });
}

void ParticleEmitter::draw(gfx::Renderer& renderer, const gfx::Texture* texture, gfx::PointF origin,
                           float alpha) const {
    for (const Particle& particle : particles_) {
        // Shrinking can bring the scale to zero or below before the particle's life ends.
        if (particle.scale <= 0) continue;
        drawCentred(renderer, texture, origin + particle.position, particle.scale, particle.colour.faded(alpha),
                    (particle.angle + kQuarterTurn) * kDegreesPerRadian);
    }
}

// An amount of 4 gives 40 particles a second, or 2 a tick, and 3 seconds, the last of which emits
// nothing.
void ParticleBurst::start(double amount) {
    rate_ = amount * kBurstRatePerAmount;
    secondsLeft_ = amount * kBurstSecondsPerAmount + kBurstFallSeconds;
}

bool ParticleBurst::tick() {
    if (secondsLeft_ >= kBurstFallSeconds) emitter_.emit(static_cast<float>(rate_ * kBurstTickSeconds));
    if (secondsLeft_ > 0) secondsLeft_ -= kBurstTickSeconds;
    emitter_.update(kTickMs);
    return secondsLeft_ <= 0;
}

}  // namespace kestrel::game
