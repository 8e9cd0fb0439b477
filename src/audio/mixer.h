#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "audio/ramp.h"
#include "audio/types.h"

namespace kestrel::audio {

class MusicStream;
struct MusicTrack;
struct SoundClip;

/// Keeps the playback thread out of `Mixer::mix`. The mixer never nests its calls.
class MixerLock {
public:
    virtual ~MixerLock() = default;
    virtual void lock() = 0;
    virtual void unlock() = 0;
};

constexpr int kNoTag = -1;

struct VoiceParams {
    Bus bus = Bus::sfx;
    bool loop = false;
    float volume = 1;
    /// The voice holds while the game is paused.
    bool pausable = false;
    /// Whose voice it is, for `stopTag` and `tagPlaying`.
    int tag = kNoTag;
    float fadeInMs = 0;
};

/// Plays a clip, or a stream when `stream` is set.
struct Voice {
    const SoundClip* clip = nullptr;
    MusicStream* stream = nullptr;
    std::uint64_t position = 0;
    bool loop = false;
    float volume = 1;
    Ramp ramp;
    Bus bus = Bus::sfx;
    bool pausable = false;
    int tag = kNoTag;
    bool active = false;
    bool paused = false;
    std::uint32_t generation = 0;
};

/// How far a track has come, counted in the distinct frames at which its sections start.
struct TrackStage {
    int reached = 0;
    int count = 0;
};

/// Sums the voices and the music into stereo floats. It owns no clip and no track.
/// `mix` is for the playback thread; everything else is for the main thread and takes the lock by itself.
/// A voice index out of range is ignored.
class Mixer {
public:
    static constexpr int kVoiceCount = 64;
    static constexpr std::size_t kRetiredSlots = 8;

    /// Holds the mixer's lock, if it has one. Guards nest.
    class Guard {
    public:
        explicit Guard(const Mixer& mixer);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        const Mixer& mixer_;
    };

    /// Set before a playback thread starts to mix, and null again after it has stopped.
    void setLock(MixerLock* lock) { lock_ = lock; }

    /// The index of the voice; -1 for an empty clip or when every voice is busy.
    int play(const SoundClip* clip, const VoiceParams& params);
    /// As `play`, for a stream that is decoded while it sounds. The voice has no clip. Only the mixer may touch the
    /// stream until the voice is stopped or has ended.
    int playStream(MusicStream* stream, const VoiceParams& params);
    void stopTag(int tag, float fadeMs);
    void stopVoice(int index);
    void setVoiceVolume(int index, float volume);
    void setVoicePaused(int index, bool paused);
    bool voicePlays(int index, const SoundClip* clip) const;
    /// These two still answer for a voice that has ended, until it is used again.
    const SoundClip* voiceClip(int index) const;
    std::uint32_t voiceGeneration(int index) const;
    bool tagPlaying(int tag) const;
    /// How many voices were refused because all were busy.
    std::uint32_t dropped() const { return dropped_; }

    void setBusGain(Bus bus, float gain);
    void setMasterGain(float gain);
    /// Holds everything.
    void setInBackground(bool inBackground);
    /// Holds the pausable voices and the music.
    void setGamePaused(bool paused);
    void setMusicPaused(bool paused);
    bool musicPaused() const { return musicPaused_; }

    /// Fades the current track out and this one in. Refuses a malformed track, and any while too many finished
    /// tracks wait to be taken. The track must live until `takeFinishedTracks` hands it back.
    bool startTrack(MusicTrack* track, float fadeInMs, float fadeOutMs);
    /// False when no track is current, or too many finished tracks wait to be taken.
    bool stopTrack(float fadeMs);
    const MusicTrack* currentTrack() const { return current_; }
    /// Returns how many it wrote.
    std::size_t takeFinishedTracks(std::span<MusicTrack*> out);
    TrackStage trackStage(const MusicTrack& track) const;

    std::uint64_t framesMixed() const;

    /// Writes `frames` interleaved stereo frames. Allocates nothing and takes no lock.
    void mix(float* out, std::size_t frames);

private:
    int claimVoice(const SoundClip* clip, MusicStream* stream, const VoiceParams& params);
    float busGain(Bus bus) const { return busGains_[static_cast<std::size_t>(bus)]; }
    bool canRetireBothTracks() const;
    void retireTrack(MusicTrack* track);
    void fadeOutCurrentTrack(float fadeMs);
    void mixTrack(MusicTrack* track, float* out, std::size_t frames) const;

    std::array<Voice, kVoiceCount> voices_;
    std::array<float, kBusCount> busGains_{1, 1, 1, 1};
    float masterGain_ = 1;
    bool inBackground_ = false;
    bool gamePaused_ = false;
    bool musicPaused_ = false;
    std::uint32_t dropped_ = 0;
    std::uint32_t nextGeneration_ = 1;
    std::uint64_t framesMixed_ = 0;
    MusicTrack* current_ = nullptr;
    MusicTrack* fading_ = nullptr;
    /// Replaced tracks wait here for the main thread, so that the playback thread never frees memory.
    std::array<MusicTrack*, kRetiredSlots> retired_{};
    MixerLock* lock_ = nullptr;
    mutable int lockDepth_ = 0;
};

}  // namespace kestrel::audio
