/*
 * Feeds a mixer to SDL's default playback device. The constructor opens a stream that starts
 * paused, hands itself to the mixer as its lock and only then resumes, after which SDL calls mix
 * whenever it wants data. The lock is the stream's own, so code that holds it and the callback
 * exclude each other.
 */
#include "platform/audio_device.h"

#include <algorithm>

#include <SDL3/SDL.h>

namespace kestrel::platform {
namespace {

constexpr int kChannels = 2;
constexpr int kFrameBytes = kChannels * sizeof(float);
constexpr int kBufferFrames = 2048;
constexpr SDL_AudioSpec kFormat{SDL_AUDIO_F32LE, kChannels, audio::kSampleRate};

}  // namespace

AudioDevice::AudioDevice(audio::Mixer& mixer) : mixer_(mixer), buffer_(kChannels * kBufferFrames) {
    if (!SDL_InitSubSystem(SDL_INIT_AUDIO)) {
        error_ = SDL_GetError();
        return;
    }
    const auto callback = [](void* device, SDL_AudioStream* stream, int wantedBytes, int) {
        static_cast<AudioDevice*>(device)->mix(stream, wantedBytes);
    };
    stream_ = SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &kFormat, callback, this);
    if (!stream_) {
        error_ = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mixer_.setLock(this);
    SDL_ResumeAudioStreamDevice(stream_);
}

AudioDevice::~AudioDevice() {
    if (!stream_) return;
    // Destroyed first, so that no callback can run once the mixer has lost its lock.
    SDL_DestroyAudioStream(stream_);
    mixer_.setLock(nullptr);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::lock() {
    SDL_LockAudioStream(stream_);
}

void AudioDevice::unlock() {
    SDL_UnlockAudioStream(stream_);
}

/// SDL calls this on its own thread, with the stream locked.
void AudioDevice::mix(SDL_AudioStream* stream, int wantedBytes) {
    // Whole frames of 8 bytes, in pieces that fit the buffer: 20000 bytes are 2500 frames, mixed
    // as 2048 and then 452.
    for (int remaining = wantedBytes / kFrameBytes; remaining > 0; remaining -= kBufferFrames) {
        const int frames = std::min(remaining, kBufferFrames);
        mixer_.mix(buffer_.data(), static_cast<std::size_t>(frames));
        SDL_PutAudioStreamData(stream, buffer_.data(), frames * kFrameBytes);
    }
}

void lowerThreadPriority() {
    SDL_SetCurrentThreadPriority(SDL_THREAD_PRIORITY_LOW);
}

}  // namespace kestrel::platform
