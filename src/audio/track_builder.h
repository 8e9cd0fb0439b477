#pragma once

#include <memory>
#include <string>

#include "audio/music_track.h"

namespace kestrel::audio {

class SoundCache;
struct AudioEvent;

/// Lays out one stage of a music event's arrangement. A file that does not open is left out, so the track may be
/// empty. Its streams read the cache's bytes, and decode nothing when `silent`.
std::unique_ptr<MusicTrack> buildTrack(const AudioEvent& event, int stage, SoundCache& cache, bool silent);

/// The track of one file; null when the file does not open.
std::unique_ptr<MusicTrack> buildFileTrack(const std::string& path, bool loop, SoundCache& cache, bool silent);

}  // namespace kestrel::audio
