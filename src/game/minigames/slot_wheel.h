#pragma once

#include <array>
#include <span>
#include <string>

#include "base/random.h"

namespace kestrel::game {

/// One wheel of the slot machine. It has no fixed order of symbols: each one that rolls in is drawn from `symbols`.
class SlotWheel {
public:
    using Symbols = std::span<const std::string>;

    static constexpr int kRows = 4;
    static constexpr int kPayRow = 2;

    void fillAtRandom(Symbols symbols, RandomEngine& random);
    /// It will stop on the symbol at index `target`, or on any when there is no such symbol.
    void spin(int target, RandomEngine& random);
    /// Leaves it the fewest steps that still bring the target onto the pay row.
    void hurry();
    /// One tick. True when the wheel came to a stop in it.
    bool step(Symbols symbols, RandomEngine& random);

    bool isTurning() const { return stepsLeft_ > 0; }
    int stepsLeft() const { return stepsLeft_; }
    /// From the top down.
    const std::array<std::string, kRows>& shown() const { return shown_; }
    /// How far the symbols have slid towards the next row, from 0 to below 1.
    double slide() const { return slide_; }

private:
    void rollIn(Symbols symbols, RandomEngine& random);

    int stepsLeft_ = 0;
    int speed_ = 0;
    int phase_ = 0;
    int target_ = 0;
    /// Taken in each tick, so that a new spin shows no slide before its first one.
    double slide_ = 0;
    std::array<std::string, kRows> shown_;
};

}  // namespace kestrel::game
