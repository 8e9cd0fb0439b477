#pragma once

#include <string_view>

namespace kestrel::games::zephyr {

/// The relation of a condition, as a bit set. Achievements and quests parse it once, when they load their data.
using CompareFlags = int;
inline constexpr CompareFlags kCompareNot = 1;
inline constexpr CompareFlags kCompareLess = 2;
inline constexpr CompareFlags kCompareGreater = 4;
inline constexpr CompareFlags kCompareEqual = 8;

/// Words joined by '+' ("greaterthan+equal"), operator characters (">="), or both. Blanks are dropped and letters
/// lower-cased; what is not recognised is ignored, so the result may be 0, which no pair of numbers meets.
CompareFlags parseCompareOp(std::string_view text);

/// Whether `value` stands in the relation to `threshold`, both compared in single precision.
bool compareByFlags(double value, double threshold, CompareFlags flags);

}  // namespace kestrel::games::zephyr
