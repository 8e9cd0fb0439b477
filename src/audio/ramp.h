#pragma once

#include <cstdint>

#include "audio/types.h"
#include "base/numbers.h"

namespace kestrel::audio {

/// The nearest number of frames; 0 for a time that is not positive.
constexpr std::uint32_t msToFrames(double ms) {
    return ms > 0 ? saturate<std::uint32_t>(ms * kSampleRate / 1000 + 0.5) : 0;
}

/// A gain that moves in a straight line to its target, one step a frame.
struct Ramp {
    float gain = 1;
    float target = 1;
    float step = 0;
    std::uint32_t frames = 0;
    /// What it is the gain of ends when the target is reached.
    bool stopAtEnd = false;

    static constexpr Ramp fadeIn(std::uint32_t length) {
        return length == 0 ? Ramp{} : Ramp{0, 1, 1 / static_cast<float>(length), length, false};
    }

    constexpr void fadeOut(std::uint32_t length) {
        *this = length == 0 ? Ramp{0, 0, 0, 0, true} : Ramp{gain, 0, -gain / static_cast<float>(length), length, true};
    }

    /// The gain of the next frame.
    constexpr float advance() {
        const float now = gain;
        if (frames != 0) gain = --frames == 0 ? target : gain + step;
        return now;
    }

    constexpr bool stopped() const { return stopAtEnd && frames == 0; }
};

}  // namespace kestrel::audio
