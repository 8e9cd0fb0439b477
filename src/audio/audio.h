#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "audio/sound_cache.h"
#include "audio/types.h"
#include "base/once.h"

namespace kestrel::audio {

class EventTable;
struct AudioEvent;
struct EventLookup;

/// Names a voice of `Audio::playVoice`. 0 is none; a handle whose voice has ended is harmless.
using VoiceHandle = int;

/// The sound of one run: events, files, voices, ambience and music. For the main thread only.
/// A sound that cannot be played is logged and dropped.
class Audio {
public:
    /// `events` must outlive the audio, and the audio any device over its mixer.
    /// With an empty `log` the lines go to the log file only.
    Audio(Loader loader, const EventTable& events, LogFunction log, std::uint32_t seed);
    ~Audio();

    void postEvent(const std::string& name);
    /// Plays once on the direct bus, or on the music bus when the path is followed by "?group=1001".
    void playFile(const std::string& path);
    void playSound(const std::string& path, Bus bus);
    void stopFile(const std::string& path);
    /// Loops a file in place of the environment; an empty name stops both.
    void setAmbient(const std::string& name);

    /// Unless `cached`, the file is decoded for this voice alone and freed after it.
    VoiceHandle playVoice(const std::string& path, Bus bus, bool loop, float volume, bool cached);
    /// As an uncached `playVoice`, but decoded while it plays, so that a long track starts at once. A file that
    /// cannot be streamed is decoded whole.
    VoiceHandle streamVoice(const std::string& path, Bus bus, bool loop, float volume);
    void setVoiceVolume(VoiceHandle handle, float volume);
    void setVoicePaused(VoiceHandle handle, bool paused);
    void stopVoice(VoiceHandle handle);
    bool isVoiceDone(VoiceHandle handle) const;

    /// Ends a music pause. A file that cannot be played still fades the current music out.
    bool playMusic(const std::string& path, bool loop, std::uint32_t fadeInMs, std::uint32_t fadeOutMs);
    void stopMusic(float fadeMs);
    /// `stopMusic` with a line in the log.
    void stopMusicFade(std::uint32_t fadeMs);
    /// From the start of a track until it is stopped, or `update` finds that it has ended.
    bool hasCurrentMusic() const { return music_.track != nullptr; }

    /// Levels run from 0 to 1 and are not clamped.
    void setLevels(float sfx, float music, float env, bool muted);
    float sfxLevel() const { return sfxLevel_; }
    float musicLevel() const { return musicLevel_; }
    float envLevel() const { return envLevel_; }
    bool muted() const { return muted_; }
    /// A bus's gain is then the square of its level.
    void setSquaredCurve(bool squared);

    /// In the background everything holds.
    void setForeground(bool foreground);
    /// Holds the voices of events, and the music.
    void setGamePaused(bool paused);
    bool isGamePaused() const { return gamePaused_; }
    void setMusicPaused(bool paused);
    /// Ends a music pause without a line in the log.
    void clearMusicPause();

    /// On until a device takes the mix: `update` then mixes into nothing, so that sounds end on the frame clock.
    void setSelfClocked(bool selfClocked) { selfClocked_ = selfClocked; }
    /// Music started from now on keeps time without being decoded.
    void setSilentStreams(bool silent) { silentStreams_ = silent; }

    /// Decodes `prefetchList` and then `extra` on a thread that runs `startHook` first. Once for each run.
    void prefetch(std::function<void()> startHook, const std::vector<SoundFile>& extra);
    /// Every clip that the events can play.
    std::vector<SoundFile> prefetchList() const;

    /// Once a frame, with the frame clock.
    void update(double nowMs);

    /// The lines of the diagnostics report.
    std::string describe() const;

    /// In [0, 1), from the generator that also picks the random sounds.
    double nextRandom();
    void log(const std::string& line) const { log_(line); }

    Mixer& mixer() { return mixer_; }
    SoundCache& cache() { return cache_; }
    const EventTable& events() const { return events_; }

private:
    struct VoiceHandleEntry {
        int voice = -1;
        std::uint32_t generation = 0;
        const SoundClip* clip = nullptr;
        std::unique_ptr<SoundClip> ownedClip;
        std::unique_ptr<MusicStream> ownedStream;
    };

    struct RandomChild {
        int voice = -1;
        const SoundClip* clip = nullptr;
    };

    struct RandomEventState {
        std::optional<std::size_t> lastPick;
        std::vector<RandomChild> children;
    };

    struct CurrentMusic {
        const MusicTrack* track = nullptr;
        /// -1 for the music of a file.
        int event = -1;
        int stage = 0;
        float stopFadeMs = 0;
    };

    void applyLevels();
    void mixUpTo(double nowMs);
    void countFired(const std::string& name) { ++fired_[name]; }
    void logEvent(const std::string& name, const std::string& action) const;
    std::string describeMusic() const;
    std::string describeLoops() const;

    void playOneshot(const AudioEvent& event, int index, const std::string& name);
    void playRandom(const AudioEvent& event, int index, const std::string& name);
    void playLoop(const AudioEvent& event, int index, const std::string& name);
    void playDirect(const AudioEvent& event, const std::string& name);
    void playStopEvent(const AudioEvent& event, const std::string& name);
    int playEventVoice(const AudioEvent& event, const SoundFile& file, bool loop, float volume, int fadeInMs, int tag);
    void playEnvironment(const AudioEvent& event, int index);
    void stopEnvironments();
    void fireSweeteners();

    int startVoice(const SoundClip& clip, const VoiceParams& params);
    VoiceHandle keepHandle(int voice, VoiceHandleEntry entry, const std::string& path, Bus bus, bool loop);
    void reportVoiceCap();
    bool isLive(const VoiceHandleEntry& entry) const;
    int liveVoice(VoiceHandle handle) const;

    void playMusicEvent(const EventLookup& lookup, const std::string& name);
    bool startMusic(std::unique_ptr<MusicTrack> track, float fadeInMs, float fadeOutMs);
    bool tryStopMusic(float fadeMs);
    void stopMusicByEvent(const std::string& name);
    void reclaimTracks();

    LogFunction log_;
    const EventTable& events_;
    SoundCache cache_;
    Mixer mixer_;
    std::uint64_t randomState_;

    float sfxLevel_ = 0.75f;
    float musicLevel_ = 0.65f;
    float envLevel_ = 0.5f;
    bool muted_ = false;
    bool squaredCurve_ = false;
    bool inBackground_ = false;
    bool gamePaused_ = false;

    OncePerKey reported_;
    std::map<std::string, std::uint32_t> fired_;
    bool voiceCapReported_ = false;

    /// Every track that the mixer has not handed back.
    std::vector<std::unique_ptr<MusicTrack>> tracks_;
    CurrentMusic music_;
    std::map<int, RandomEventState> randomEvents_;
    std::map<VoiceHandle, VoiceHandleEntry> handles_;
    VoiceHandle nextHandle_ = 1;

    /// At most one of these two is set.
    int environment_ = -1;
    std::string ambient_;
    /// The time that has passed outside the background and the game's pause.
    double playTimeMs_ = 0;
    std::optional<double> nextSweetenerMs_;

    bool selfClocked_ = true;
    bool silentStreams_ = false;
    std::optional<double> lastClockMs_;
    /// The frame clock, in frames, at which the mixer would have started.
    std::int64_t frameBase_ = 0;
    std::vector<float> scratch_;
};

}  // namespace kestrel::audio
