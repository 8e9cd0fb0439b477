#pragma once

#include <cstddef>
#include <vector>

#include "audio/decoder.h"
#include "audio/mixer.h"

namespace kestrel::test {

/// A stretch of stereo sound: what a mixer gave, or what a test expects of it.
struct Recording {
    enum Channel { kLeft, kRight };

    /// Silence.
    explicit Recording(std::size_t frames) : samples(2 * frames) {}
    /// The next frames of `mixer`, taken `chunk` at a time.
    Recording(audio::Mixer& mixer, std::size_t frames, std::size_t chunk = 700);

    std::size_t frames() const { return samples.size() / 2; }
    float at(std::size_t frame, Channel channel = kLeft) const { return samples[2 * frame + channel]; }
    /// The amplitude of the sine wave of that pitch.
    double levelAt(double hertz, Channel channel = kLeft) const;
    bool isSilent() const;

    /// Adds `clip` from `start` to `end`, over and over; without an `end`, once.
    Recording& add(const audio::SoundClip& clip, std::size_t start, std::size_t end = 0, float volume = 1);

    std::vector<float> samples;
};

/// The first frame in which two recordings of one length differ by more than `tolerance`, or -1.
long firstDifference(const Recording& a, const Recording& b, float tolerance = 1e-6f);

}  // namespace kestrel::test
