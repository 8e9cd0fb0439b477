#pragma once

#include <cstdint>

namespace kestrel::platform {

/// Milliseconds on a monotonic clock.
std::uint64_t ticksMs();

void sleepMs(int milliseconds);

}  // namespace kestrel::platform
