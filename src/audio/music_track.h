#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/decoder.h"
#include "audio/ramp.h"

namespace kestrel::audio {

constexpr std::size_t kMaxSectionLayers = 9;

/// Exactly one of the two is set.
struct TrackLayer {
    const SoundClip* clip = nullptr;
    MusicStream* stream = nullptr;
};

/// Layers that start together. Sections may share a stream if they never sound at the same time.
struct TrackSection {
    std::vector<TrackLayer> layers;
    bool loop = false;
    std::uint64_t start = 0;
    /// 0 is as long as the longest layer, or for ever when the section loops.
    std::uint64_t length = 0;
    float volume = 1;
};

/// A timeline of sections, in frames. While the mixer holds a track, only the mixer may touch it.
struct MusicTrack {
    std::string name;
    std::vector<TrackSection> sections;
    std::vector<std::unique_ptr<SoundClip>> ownedClips;
    std::vector<std::unique_ptr<MusicStream>> ownedStreams;
    float volume = 1;
    /// Where the track ends instead of at the end of its sections; 0 for no such place.
    std::uint64_t endOverride = 0;
    /// Where the position returns to 0; 0 for never.
    std::uint64_t loopPeriod = 0;

    std::uint64_t position = 0;
    std::uint64_t end = 0;
    Ramp ramp;
    bool done = false;
};

}  // namespace kestrel::audio
