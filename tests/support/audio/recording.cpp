/*
 * Captures stereo sound from a mixer, or builds the expected sound from clips, and then measures
 * or compares it. Samples are interleaved, so frame 3 has its left sample at index 6 and its right
 * one at 7.
 */
#include "support/audio/recording.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace kestrel::test {

// The samples start at 9, far beyond full scale, so that one the mixer left unwritten stands out.
// With a `chunk` of 700, 1500 frames are taken as 700, 700 and 100; a `chunk` of 0 would never
// finish.
Recording::Recording(audio::Mixer& mixer, std::size_t frames, std::size_t chunk) : samples(2 * frames, 9.0f) {
    for (std::size_t done = 0; done < frames; done += chunk) {
        mixer.mix(&samples[2 * done], std::min(chunk, frames - done));
    }
}

// Correlates the sound with a rotating unit vector, so the wave's phase does not matter. A real
// sine puts half its amplitude into this rotation, hence the factor 2. The result is exact when
// the recording holds whole periods.
double Recording::levelAt(double hertz, Channel channel) const {
    const double radiansPerFrame = 2 * std::numbers::pi * hertz / audio::kSampleRate;
    std::complex<double> sum;
    for (std::size_t i = 0; i < frames(); ++i) {
        sum += std::polar(1.0, radiansPerFrame * static_cast<double>(i)) * static_cast<double>(at(i, channel));
    }
    return 2 * std::abs(sum) / static_cast<double>(frames());
}

bool Recording::isSilent() const {
    return std::ranges::all_of(samples, [](float sample) { return sample == 0; });
}

Recording& Recording::add(const audio::SoundClip& clip, std::size_t start, std::size_t end, float volume) {
    const auto channels = static_cast<std::size_t>(clip.channels);
    end = std::min(frames(), end != 0 ? end : start + clip.samples.size() / channels);
    for (std::size_t frame = start; frame < end; ++frame) {
        // The remainder starts the clip again at its end: 125 frames into a mono clip of 100
        // samples, index 25 is read. For mono, `channels - 1` is 0, so both sides get the same
        // sample.
        const std::int16_t* source = &clip.samples[(frame - start) * channels % clip.samples.size()];
        samples[2 * frame] += volume * static_cast<float>(source[0]) / 32768;
        samples[2 * frame + 1] += volume * static_cast<float>(source[channels - 1]) / 32768;
    }
    return *this;
}

long firstDifference(const Recording& a, const Recording& b, float tolerance) {
    const auto isClose = [&](float x, float y) { return std::abs(x - y) <= tolerance; };
    const auto [inA, inB] = std::ranges::mismatch(a.samples, b.samples, isClose);
    if (inA == a.samples.end() && inB == b.samples.end()) return -1;
    // Two samples make a frame, so a difference at sample 7 is reported as frame 3.
    return static_cast<long>(inA - a.samples.begin()) / 2;
}

}  // namespace kestrel::test
