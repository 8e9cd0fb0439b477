#pragma once

#include <optional>
#include <string>

#include "base/bytes.h"

namespace kestrel::test {

/// The tones in `sounds/` peak at this much of full scale. `sounds/make` lists their pitches and lengths.
constexpr float kTonePeak = 0.25f;

/// A loader for any thread: the file in `sounds/` that has the last part of `path` as its name.
std::optional<Bytes> loadTestSound(const std::string& path);

}  // namespace kestrel::test
