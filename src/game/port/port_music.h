#pragma once

#include <optional>
#include <string>

#include "base/random.h"

namespace kestrel::game {

/// Alternates a port's tracks with silences. Whatever plays as the player arrives counts as the first track.
class PortMusic {
public:
    explicit PortMusic(double firstChangeMs) : nextChangeMs_(firstChangeMs) {}

    /// The sound event to post, when a change is due.
    std::optional<std::string> update(double nowMs, RandomEngine& random);

private:
    double nextChangeMs_;
    bool playing_ = true;
};

}  // namespace kestrel::game
