#pragma once

#include <string>
#include <vector>

#include "audio/mixer.h"

struct SDL_AudioStream;

namespace kestrel::platform {

/// Plays a mixer through the default playback device, from a thread of SDL's. The mixer must outlive it.
class AudioDevice final : public audio::MixerLock {
public:
    /// On failure the device is not open, `error` says why and the mixer is left as it was.
    explicit AudioDevice(audio::Mixer& mixer);
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool isOpen() const { return stream_ != nullptr; }
    const std::string& error() const { return error_; }

    void lock() override;
    void unlock() override;

private:
    void mix(SDL_AudioStream* stream, int wantedBytes);

    audio::Mixer& mixer_;
    SDL_AudioStream* stream_ = nullptr;
    std::vector<float> buffer_;
    std::string error_;
};

/// Lets the calling thread give way to the game: the start hook of the prefetch worker.
void lowerThreadPriority();

}  // namespace kestrel::platform
