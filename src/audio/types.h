#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/bytes.h"

namespace kestrel::audio {

/// Frames per second of the mix. Every length and position in frames is at this rate.
constexpr int kSampleRate = 44100;

// NOLINTNEXTLINE(readability-identifier-naming): established names, kept as they are known.
enum class Bus : std::uint8_t { sfx, env, music, direct };
constexpr std::size_t kBusCount = 4;

/// Where a sound is found: at `path`, or when there is no such file at `fallback`, which may be empty.
struct SoundFile {
    std::string path;
    std::string fallback;

    bool operator==(const SoundFile&) const = default;
};

/// Reads an asset. The prefetch worker and the main thread call it at the same time.
using Loader = std::function<std::optional<Bytes>(const std::string& path)>;

/// Takes one line without its line feed. Called on the main thread only.
using LogFunction = std::function<void(const std::string& line)>;

}  // namespace kestrel::audio
