#include "base/random.h"

#include <algorithm>

namespace kestrel {

double script::uniform01(RandomEngine& engine) {
    const std::uint64_t first = engine();
    const std::uint64_t second = engine();
    return static_cast<double>((first << 21) + (second >> 11)) * 0x1p-53;
}

int script::randomInt(RandomEngine& engine, int lo, int hi) {
    if (hi < lo) return lo;
    const auto span = static_cast<double>(std::int64_t{hi} - lo + 1);
    const std::int64_t value = lo + static_cast<std::int64_t>(uniform01(engine) * span);
    return static_cast<int>(std::min<std::int64_t>(value, hi));
}

}  // namespace kestrel
