#pragma once

namespace kestrel {

/// Sums of frame times are not exact. What is due within this much counts as due, so that three frames at 60 Hz make
/// 50 ms however their times were rounded.
inline constexpr double kClockSlackMs = 0.000001;

}  // namespace kestrel
