/*
 * Deals the prizes of a crates game and works out how an opened crate looks. dealPrizes turns a
 * setup's shares of the total into whole hundreds and mixes them. A Crate holds its state and the
 * time since it was opened, and the look methods derive alpha, scale and text size from these.
 */
#include "game/minigames/crates.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace kestrel::game {
namespace {

// The length of the table sets the number of crates: 21 here, three of them with no share. The
// shares add up to 5.125.
constexpr double kFractions[] = {0.435, 0.435, 0.435, 0.4,  0.35, 0.35, 0.35, 0.35, 0.25, 0.25, 0.25,
                                 0.25,  0.24,  0.24,  0.24, 0.15, 0.1,  0.05, 0,    0,    0};
constexpr double kBonusFractions[] = {0.435, 0.435, 0.435, 0.435, 0.4,  0.35, 0.35, 0.35, 0.35, 0.35, 0.25, 0.25, 0.25,
                                      0.25,  0.25,  0.24,  0.24,  0.24, 0.15, 0.1,  0.05, 0,    0,    0,    0};

constexpr CratesSetup kCrates{
    .typeName = "CratesGame",
    .scale = 0.4F,
    .fractions = kFractions,
    .closedImage = "image/box_closed",
    .openImage = "image/box_open",
    .frontImage = "image/box_open_mask",
};

constexpr CratesSetup kBonusCrates{
    .typeName = "BonusGame",
    .scale = 0.5F,
    .fractions = kBonusFractions,
    .closedImage = "image/large_crate",
    .openImage = "image/large_crate_open",
    .frontImage = "image/large_crate_front",
    .soundPrefix = "sfx/",
};

constexpr std::uint32_t kPrizeUnit = 100;

constexpr double kOpeningMs = 800;
constexpr double kPulseMs = 1000;
constexpr double kLeastPulseScale = 0.5;
constexpr float kBlankScale = 0.25F;
constexpr int kPickedTextSize = 16;
constexpr int kRevealedTextSize = 14;

std::uint32_t prizeFor(double fraction, std::uint32_t total) {
    // Rounds to a whole number, then down to a hundred: with a total of 1000, 0.435 gives 435 and
    // then 400. A share of 0.05 gives 50 and then 0, which the next line lifts to 100.
    const std::uint32_t prize = saturate<std::uint32_t>(fraction * total + 0.5) / kPrizeUnit * kPrizeUnit;
    return fraction > 0 ? std::max(prize, kPrizeUnit) : prize;
}

/// Rises with `ms` for the first half of the period, and falls back to 0 in the second.
double thereAndBack(double ms, double periodMs) {
    return std::min(ms, periodMs - ms) / periodMs;
}

}  // namespace

const CratesSetup& cratesSetup() {
    return kCrates;
}

const CratesSetup& bonusCratesSetup() {
    return kBonusCrates;
}

std::vector<std::uint32_t> dealPrizes(const CratesSetup& setup, std::uint32_t total, RandomEngine& random) {
    std::vector<std::uint32_t> prizes;
    prizes.reserve(setup.crateCount());
    for (const double fraction : setup.fractions) prizes.push_back(prizeFor(fraction, total));
    // Not a fair shuffle, but the one that the games' odds rest on.
    for (std::uint32_t& prize : prizes) std::swap(prize, prizes[script::randomIndex(random, prizes.size())]);
    return prizes;
}

void Crate::open(bool reveal) {
    // A crate that the player picks plays the opening even without a prize; kBlank is for those
    // revealed.
    state = reveal && prize == 0 ? State::kBlank : State::kOpening;
    ms = 0;
    revealed = reveal;
}

float Crate::boxAlpha() const {
    return state == State::kBlank ? 0 : static_cast<float>(1 - ms / kOpeningMs);
}

float Crate::boxGrowth() const {
    return static_cast<float>(ms / (2 * kOpeningMs) + 1);
}

float Crate::emptyScale() const {
    if (state == State::kBlank) return kBlankScale;
    // Pulses once a second: 0.5 at 0 ms, 1 at 500 ms, and 0.5 again at 1000 ms.
    return static_cast<float>(thereAndBack(std::fmod(ms, kPulseMs), kPulseMs) + kLeastPulseScale);
}

int Crate::prizeTextSize() const {
    // After 800 ms thereAndBack would turn negative, so the swell is held at 0. At its peak, at
    // 400 ms, it is 0.5 and size 16 becomes 24.
    const double swell = ms < kOpeningMs ? thereAndBack(ms, kOpeningMs) : 0;
    return saturatingRound((revealed ? kRevealedTextSize : kPickedTextSize) * (1 + swell));
}

}  // namespace kestrel::game
