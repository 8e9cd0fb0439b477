#pragma once

#include <optional>
#include <string>

#include "app/options.h"

namespace kestrel::app {

enum class Usage { Shown, Suppressed };

struct Refusal {
    std::string text;
    Usage usage = Usage::Shown;
};
/// Nothing when all is well.
using Check = std::optional<Refusal>;

/// Refuses options that do not go together, and those with which a run could harm a player's own files.
Check checkOptions(const Options& options);

}  // namespace kestrel::app
