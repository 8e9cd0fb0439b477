#pragma once

#include <optional>

namespace kestrel::app {

inline constexpr int kExitSuccess = 0;
/// The engine could not start, or a test script or a screenshot failed.
inline constexpr int kExitFailure = 1;
/// A bad command line, assets folder or test script.
inline constexpr int kExitBadInput = 2;
inline constexpr int kExitNoGame = 3;

/// What a step before the first frame answers: the exit code when the run ends here, nothing when it goes on.
using EarlyExit = std::optional<int>;

}  // namespace kestrel::app
