#pragma once

#include <optional>
#include <string>

#include "app/options.h"

namespace kestrel::app {

enum class Usage { kShown, kSuppressed };

struct Refusal {
    std::string text;
    Usage usage = Usage::kShown;
};
/// Nothing when all is well.
using Check = std::optional<Refusal>;

/// Refuses options that do not go together, and those with which a run could harm a player's own files.
Check checkOptions(const Options& options);

}  // namespace kestrel::app
