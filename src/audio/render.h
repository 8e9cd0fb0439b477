#pragma once

#include <cstddef>

/// The mixer's inner loops. Each adds to interleaved stereo frames and advances what it plays. They work in runs of
/// frames, but the samples do not depend on where one call ends and the next begins.
namespace kestrel::audio {

struct MusicTrack;
struct Voice;

/// `gain` holds every factor but the ramp.
void renderVoice(Voice& voice, float gain, float* out, std::size_t frames);
void renderTrack(MusicTrack& track, float gain, float* out, std::size_t frames);

}  // namespace kestrel::audio
