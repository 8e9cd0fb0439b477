/*
 * Plays single files, either started and forgotten or held by a handle. handles_ ties a handle to
 * a mixer voice and to the voice's generation, and also owns a clip or stream that is outside the
 * cache. Calls that take a handle go through liveVoice, so a handle whose voice has ended cannot
 * touch the sound that uses the voice now. A returned handle of 0 means that nothing was started.
 */
#include "audio/audio.h"

#include <cstdlib>
#include <utility>

#include "base/format.h"

namespace kestrel::audio {
namespace {

// Indexed by the value of Bus, so the order must match that enum.
constexpr const char* kBusNames[kBusCount] = {"sfx", "env", "music", "direct"};
constexpr std::string_view kGroupSuffix = "?group=";
constexpr long long kMusicGroup = 1001;

}  // namespace

void Audio::playFile(const std::string& path) {
    const std::size_t suffix = path.find(kGroupSuffix);
    // "a.ogg?group=1001" plays a.ogg on the music bus. Another number, unreadable digits or no
    // suffix leads to the direct bus.
    const bool isMusic = suffix != std::string::npos &&
                         std::strtoll(path.c_str() + suffix + kGroupSuffix.size(), nullptr, 10) == kMusicGroup;
    const std::string file = path.substr(0, suffix);
    log("[audio] file " + file);
    countFired(file);
    playSound(file, isMusic ? Bus::music : Bus::direct);
}

void Audio::playSound(const std::string& path, Bus bus) {
    if (const SoundClip* clip = cache_.get(path)) startVoice(*clip, {.bus = bus});
}

void Audio::stopFile(const std::string& path) {
    log("[audio] stop file " + path);
    const SoundClip* clip = cache_.get(path);
    if (!clip) return;

    const Mixer::Guard guard(mixer_);
    for (int voice = 0; voice < Mixer::kVoiceCount; ++voice) {
        // Voices are matched by the address of the cached clip, so streams and clips loaded for
        // one handle are not stopped here.
        if (mixer_.voicePlays(voice, clip)) mixer_.stopVoice(voice);
    }
}

VoiceHandle Audio::playVoice(const std::string& path, Bus bus, bool loop, float volume, bool cached) {
    std::unique_ptr<SoundClip> ownedClip = cached ? nullptr : cache_.loadClip(path);
    const SoundClip* clip = cached ? cache_.get(path) : ownedClip.get();
    if (!clip) return 0;
    const int voice = startVoice(*clip, {.bus = bus, .loop = loop, .volume = volume});
    // The entry takes over the uncached clip, which must live as long as the voice reads it. If no
    // voice was started, keepHandle lets the entry go and the clip is freed.
    return keepHandle(voice, {.clip = clip, .ownedClip = std::move(ownedClip)}, path, bus, loop);
}

VoiceHandle Audio::streamVoice(const std::string& path, Bus bus, bool loop, float volume) {
    std::unique_ptr<MusicStream> stream = cache_.openStream(path);
    if (!stream) return playVoice(path, bus, loop, volume, false);
    // Set before the mixer gets the stream, as it may read from it from then on.
    stream->setSilent(silentStreams_);
    const int voice = mixer_.playStream(stream.get(), {.bus = bus, .loop = loop, .volume = volume});
    if (voice < 0) reportVoiceCap();
    return keepHandle(voice, {.ownedStream = std::move(stream)}, path, bus, loop);
}

VoiceHandle Audio::keepHandle(int voice, VoiceHandleEntry entry, const std::string& path, Bus bus, bool loop) {
    if (voice < 0) return 0;
    entry.voice = voice;
    entry.generation = mixer_.voiceGeneration(voice);
    const VoiceHandle handle = nextHandle_++;
    handles_[handle] = std::move(entry);
    log(format("[audio] voice %s group=%s loop=%d", path.c_str(), kBusNames[static_cast<std::size_t>(bus)], loop));
    countFired(path);
    return handle;
}

void Audio::setVoiceVolume(VoiceHandle handle, float volume) {
    mixer_.setVoiceVolume(liveVoice(handle), volume);
}

void Audio::setVoicePaused(VoiceHandle handle, bool paused) {
    mixer_.setVoicePaused(liveVoice(handle), paused);
}

void Audio::stopVoice(VoiceHandle handle) {
    // The voice is stopped first because erasing the entry frees the clip or stream that it plays.
    mixer_.stopVoice(liveVoice(handle));
    handles_.erase(handle);
}

bool Audio::isVoiceDone(VoiceHandle handle) const {
    // An unknown handle, such as one already stopped, also counts as done.
    return liveVoice(handle) < 0;
}

int Audio::startVoice(const SoundClip& clip, const VoiceParams& params) {
    const int voice = mixer_.play(&clip, params);
    if (voice < 0) reportVoiceCap();
    return voice;
}

void Audio::reportVoiceCap() {
    if (std::exchange(voiceCapReported_, true)) return;
    log(format("[audio] voice cap reached (%d): dropping sounds", Mixer::kVoiceCount));
}

bool Audio::isLive(const VoiceHandleEntry& entry) const {
    const Mixer::Guard guard(mixer_);
    // The clip alone would not do: the same clip may be playing again in this voice for someone
    // else, and then the generation differs.
    return mixer_.voicePlays(entry.voice, entry.clip) && mixer_.voiceGeneration(entry.voice) == entry.generation;
}

/// -1, which the mixer ignores, when the handle's voice has ended.
int Audio::liveVoice(VoiceHandle handle) const {
    const auto found = handles_.find(handle);
    return found != handles_.end() && isLive(found->second) ? found->second.voice : -1;
}

}  // namespace kestrel::audio
