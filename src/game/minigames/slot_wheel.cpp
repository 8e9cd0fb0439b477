/*
 * Turns one wheel by adding a drawn speed to a phase on each tick and rolling in a new top row
 * when the phase reaches a full step. `spin` only stores the target; `rollIn` places it just early
 * enough to come to rest on the pay row.
 */
#include "game/minigames/slot_wheel.h"

#include <algorithm>
#include <iterator>

namespace kestrel::game {
namespace {

constexpr int kPhasePerStep = 200;
constexpr int kLeastSteps = 20;
constexpr int kMostSteps = 50;
constexpr int kLeastSpeed = 90;
constexpr int kMostSpeed = 110;

std::string randomSymbol(SlotWheel::Symbols symbols, RandomEngine& random) {
    if (symbols.empty()) return {};
    return symbols[script::randomIndex(random, symbols.size())];
}

}  // namespace

void SlotWheel::fillAtRandom(Symbols symbols, RandomEngine& random) {
    for (std::string& symbol : shown_) symbol = randomSymbol(symbols, random);
}

void SlotWheel::spin(int target, RandomEngine& random) {
    target_ = target;
    stepsLeft_ = script::randomInt(random, kLeastSteps, kMostSteps);
    speed_ = script::randomInt(random, kLeastSpeed, kMostSpeed);
}

void SlotWheel::hurry() {
    // With 3 steps left, the next roll-in counts down to 2 and places the target. A lower count is
    // kept.
    stepsLeft_ = std::min(stepsLeft_, kPayRow + 1);
}

bool SlotWheel::step(Symbols symbols, RandomEngine& random) {
    if (!isTurning()) return false;
    phase_ += speed_;
    if (phase_ >= kPhasePerStep) rollIn(symbols, random);
    phase_ %= kPhasePerStep;
    slide_ = isTurning() ? static_cast<double>(phase_) / kPhasePerStep : 0;
    return !isTurning();
}

void SlotWheel::rollIn(Symbols symbols, RandomEngine& random) {
    std::shift_right(shown_.begin(), shown_.end(), 1);
    shown_.front() = randomSymbol(symbols, random);
    --stepsLeft_;
    // Placed in row 0 with 2 steps left, the target moves down a row per step and reaches row 2 at
    // 0.
    if (stepsLeft_ == kPayRow && target_ >= 0 && target_ < std::ssize(symbols)) {
        shown_.front() = symbols[static_cast<std::size_t>(target_)];
    }
}

}  // namespace kestrel::game
