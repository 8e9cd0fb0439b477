/*
 * Simulates one firework as a cycle of waiting, launching and bursting, moved on by `step` in
 * fixed steps. A launch takes one step, picks the kind and the place, and is the only step that
 * returns something other than 0. The burst feeds the particle emitter briefly and then lets the
 * sparks fly. `timerMs_` counts down in the wait and up in the burst, so each change of state must
 * set it anew.
 */
#include "game/minigames/firework.h"

#include <iterator>

namespace kestrel::game {
namespace {

// The life of a spark is longer than a burst, so sparks vanish with the end of the burst before
// they have faded out fully.
constexpr ParticleSpec kSparks{
    .maxParticles = 80,
    .x = {-2, 2},
    .y = {-2, 2},
    .scale = {0.2F, 0.75F},
    .ax = {0, 0},
    .ay = {90, 110},
    .vx = {-90, 90},
    .vy = {-50, 100},
    .angle = kAnyAngle,
    .spin = {60, 80},
    .shrink = 0.1F,
    .startColour = {1, 1, 1, 0.8F},
    .endColour = {1, 1, 1, 0},
    .lifeMs = 2000,
};

constexpr std::string_view kColourImages[] = {"glitz/firework_blue", "glitz/firework_red", "glitz/firework_yellow",
                                              "glitz/firework_green"};
// One more than there are pictures: kind 4 has none, and `imageName` gives an empty name for it.
constexpr int kColourKinds = 5;

constexpr int kFirstWaitSpreadMs = 1000;
constexpr int kLeastWaitMs = 250;
constexpr int kWaitSpreadMs = 500;
constexpr int kBurstMs = 1100;
// With steps of 0.04 s this emits in three steps (0.1, 0.06 and 0.02 s left), asking for 96 sparks
// against a maximum of 80.
constexpr double kEmitSeconds = 0.1;
constexpr double kStepSeconds = Firework::kStepMs / 1000.0;
constexpr float kSparksPerStep = 32;

}  // namespace

// Members are initialised in the order of their declaration, so the wait is drawn before the
// colour. Reordering the fields would change what a seed produces.
Firework::Firework(RandomEngines& random, int colourKind, const FireworkArea& area)
    : random_(random.effects()),
      area_(area),
      timerMs_(randomBelow(kFirstWaitSpreadMs)),
      colourKind_(colourKind < 0 ? randomBelow(kColourKinds) : colourKind),
      emitter_(kSparks, random) {}

// Gives 0 to count - 1, so the count must be at least 1.
int Firework::randomBelow(int count) {
    return script::randomInt(random_, 0, count - 1);
}

std::string_view Firework::imageName() const {
    return colourKind_ < std::ssize(kColourImages) ? kColourImages[colourKind_] : std::string_view();
}

int Firework::step() {
    switch (state_) {
        case State::kWaiting: wait(); break;
        case State::kLaunching: return launch();
        case State::kBursting: burst(); break;
    }
    return 0;
}

// A wait of 100 ms goes to 60, then 20; the third step changes the state and the fourth launches.
void Firework::wait() {
    if (timerMs_ > kStepMs) {
        timerMs_ -= kStepMs;
    } else {
        state_ = State::kLaunching;
    }
}

int Firework::launch() {
    // This number is not used, but every later one of a seed depends on its being drawn.
    script::uniform01(random_);
    const int kind = randomBelow(area_.kinds) + 1;
    const int x = area_.x + randomBelow(area_.width);
    const int y = area_.y + randomBelow(area_.height);
    state_ = State::kBursting;
    timerMs_ = 0;
    burstPoint_ = gfx::toPointF(x, y);
    emitSeconds_ = kEmitSeconds;
    return kind;
}

// The burst moves for 28 steps, as 27 × 40 = 1080 is still below 1100. The step after that only
// sets the next wait, of 250 to 749 ms.
void Firework::burst() {
    if (timerMs_ >= kBurstMs) {
        state_ = State::kWaiting;
        timerMs_ = kLeastWaitMs + randomBelow(kWaitSpreadMs);
        return;
    }
    timerMs_ += kStepMs;
    if (emitSeconds_ > 0) {
        emitSeconds_ -= kStepSeconds;
        emitter_.emit(kSparksPerStep);
    }
    emitter_.update(kStepMs);
}

void Firework::draw(gfx::Renderer& renderer, const gfx::Texture* texture, gfx::PointF origin, float alpha) const {
    if (isBursting()) emitter_.draw(renderer, texture, origin + burstPoint_, alpha);
}

}  // namespace kestrel::game
