#pragma once

#include <cstdint>
#include <string>

namespace kestrel::ui {

/// Never reused within a run. Keep the id of another window, not its address: any call into Lua may destroy it.
using WindowId = std::uint32_t;

inline constexpr WindowId kNoWindow = 0;

/// The id as the scripts see it: "%8x", leading blanks included.
std::string formatWindowId(WindowId id);

}  // namespace kestrel::ui
