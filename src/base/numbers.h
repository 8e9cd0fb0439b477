#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace kestrel {

/// Truncates toward zero and stops at the ends of `T`'s range. NaN gives 0.
template <std::integral T = int>
constexpr T saturate(double value) {
    using Limits = std::numeric_limits<T>;
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    if (value > static_cast<double>(Limits::min())) return static_cast<T>(value);
    return value <= static_cast<double>(Limits::min()) ? Limits::min() : 0;
}

/// To the nearest integer, halves away from zero; otherwise as `saturate`.
template <std::integral T = int>
T saturatingRound(double value) {
    return saturate<T>(std::round(value));
}

/// Brings the result of 64-bit arithmetic back into an int.
constexpr int clampToInt(std::int64_t value) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

/// As the hardware narrows: beyond the float's range gives an infinity of that sign, NaN stays NaN.
constexpr float narrowToFloat(double value) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (value > kLargest) return std::numeric_limits<float>::infinity();
    if (value < -kLargest) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

constexpr int saturatingAdd(int a, int b) {
    return clampToInt(std::int64_t{a} + b);
}

constexpr int saturatingSub(int a, int b) {
    return clampToInt(std::int64_t{a} - b);
}

constexpr int saturatingMul(int a, int b) {
    return clampToInt(std::int64_t{a} * b);
}

}  // namespace kestrel
