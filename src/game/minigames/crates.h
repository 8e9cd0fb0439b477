#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/random.h"

/// The rules of the crates game.
namespace kestrel::game {

/// What differs between the games' crates.
struct CratesSetup {
    std::string_view typeName;
    float scale = 1;
    /// One for each crate: its share of the total, before the shuffle. They add up to well over 1.
    std::span<const double> fractions;
    std::string_view closedImage;
    std::string_view openImage;
    std::string_view frontImage;
    std::string_view emptyImage = "image/whammy_devil";
    /// Without one the sounds are sound events; with one they are Ogg files under it.
    std::string_view soundPrefix = {};
    std::string_view clickSound = "crate_click";
    std::string_view moneySound = "crate_with_money";
    std::string_view noMoneySound = "crate_no_money";

    std::size_t crateCount() const { return fractions.size(); }
};

/// The third game's.
const CratesSetup& cratesSetup();
/// The second game's.
const CratesSetup& bonusCratesSetup();

/// The prize of each crate, in whole hundreds and shuffled.
std::vector<std::uint32_t> dealPrizes(const CratesSetup& setup, std::uint32_t total, RandomEngine& random);

/// A crate that was opened stays open, and its look follows from the time since then.
struct Crate {
    enum class State { kWaiting, kOpening, kBlank };

    State state = State::kWaiting;
    std::uint32_t prize = 0;
    double ms = 0;
    /// Shown at the end of the game rather than picked by the player.
    bool revealed = false;

    void open(bool reveal);

    /// The opened box grows and fades away. Its alpha is 0 or less once it is gone.
    float boxAlpha() const;
    float boxGrowth() const;
    /// The scale of the picture that stands for no prize.
    float emptyScale() const;
    int prizeTextSize() const;
};

}  // namespace kestrel::game
