#pragma once

#include <cstdint>

namespace kestrel::game {

/// The first state of the generator that the first game's outcomes draw from. It is never reseeded, so every run
/// draws the same numbers: 41, 18467, 6334, ...
inline constexpr std::uint32_t kCongruentialStart = 1;

inline constexpr int kCongruentialMax = 32767;

/// One step of the first game's generator on `state`: 0 to 32767, bits 16 to 30 of the new state.
constexpr int nextCongruential(std::uint32_t& state) {
    state = state * 214013U + 2531011U;
    return static_cast<int>((state >> 16) & 0x7fffU);
}

}  // namespace kestrel::game
