#pragma once

#include <array>
#include <cstdint>
#include <random>

/// The standard distributions differ between libraries; these rules make a seed give the same game everywhere.
namespace kestrel {

using RandomEngine = std::mt19937;

/// The three streams of a run. They are apart so that an animation or an effect cannot change a game's outcome.
class RandomEngines {
public:
    explicit RandomEngines(std::uint32_t seed)
        : engines_{RandomEngine(seed), RandomEngine(seed + 1), RandomEngine(seed + 2)} {}

    RandomEngine& choices() { return engines_[0]; }
    RandomEngine& sprites() { return engines_[1]; }
    RandomEngine& effects() { return engines_[2]; }

private:
    std::array<RandomEngine, 3> engines_;
};

namespace script {

/// A number in [0, 1), made of two draws.
double uniform01(RandomEngine& engine);

/// From `lo` to `hi`, both included. When `hi` is below `lo` it gives `lo` and draws nothing.
int randomInt(RandomEngine& engine, int lo, int hi);

/// A place in a list of `count` entries, by `randomInt`.
inline std::size_t randomIndex(RandomEngine& engine, std::size_t count) {
    return static_cast<std::size_t>(randomInt(engine, 0, static_cast<int>(count) - 1));
}

}  // namespace script
}  // namespace kestrel
