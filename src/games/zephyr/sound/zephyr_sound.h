#pragma once

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kestrel::audio {
class Audio;
}

namespace kestrel::games::zephyr {

/// The spin-off's sound player over the run's audio engine: it plays Ogg files by name, keeps one music track with
/// one-second squared cross-fades, and plays voice-overs one after another. Without an engine it plays nothing.
/// Main thread only.
class ZephyrSound {
public:
    static constexpr int kEffectGroup = 1000;
    static constexpr int kMusicGroup = 1001;
    static constexpr double kFadeMs = 1000;

    /// One sound that was started. Releasing it never stops its voice.
    struct Sound {
        std::string file;
        int group = kEffectGroup;
        int voice = 0;
        bool finished = false;
        float volume = 1.0f;
        bool voiceOver = false;
        bool loop = false;
    };
    using SoundPtr = std::shared_ptr<Sound>;

    struct Fade {
        SoundPtr sound;
        bool fadingIn = false;
        /// Negative until the first update after it began.
        double startMs = -1;
    };

    /// `audio` may be null, and must outlive the player.
    explicit ZephyrSound(audio::Audio* audio) : audio_(audio) {}
    /// Stops every voice that it knows of.
    ~ZephyrSound();
    ZephyrSound(const ZephyrSound&) = delete;
    ZephyrSound& operator=(const ZephyrSound&) = delete;

    /// Starts a track unless it is the current one, even one that has ended. The old track fades out, or with no fade
    /// stops at the next update.
    bool playMusic(const std::string& file, bool loop, bool fade);
    bool playSfx(const std::string& file, bool loop);
    /// The voice, so that the caller can stop it; 0 when nothing plays.
    int startSfx(const std::string& file, bool loop);
    /// Once, and untracked.
    bool playFile(const std::string& file);
    void queueVoiceOver(const std::string& file, bool interrupt, bool skipWhenQueued);
    bool preload(const std::string& file);
    /// Drops the list of what plays. Looping effects are stopped at the next update, as nothing could stop them later.
    void forgetSounds();
    void purgeVoiceOvers();
    /// A negative group pauses every tracked voice.
    void pauseSounds(bool pause, int group);
    void stopVoice(int voice);
    /// Once a frame, with the world's time.
    void update(double nowMs);
    bool startFade(const SoundPtr& sound, bool fadingIn);
    /// Only names holding ".ogg" play; each other one is reported once.
    bool acceptsFile(const std::string& file);

    const std::vector<SoundPtr>& playing() const { return playing_; }
    const SoundPtr& music() const { return music_; }
    const SoundPtr& currentVoiceOver() const { return voiceOver_; }
    const std::deque<SoundPtr>& voiceOverQueue() const { return queue_; }
    const std::vector<Fade>& fades() const { return fades_; }

private:
    SoundPtr startVoice(const std::string& file, int group, bool loop, float volume, bool cached);
    void stopSound(Sound& sound);
    void noteEndedVoices();
    void startQueuedVoiceOver();
    void stepFades(double nowMs);

    audio::Audio* audio_;
    std::vector<SoundPtr> playing_;
    std::deque<SoundPtr> queue_;
    SoundPtr music_;
    SoundPtr voiceOver_;
    std::vector<Fade> fades_;
    /// Sounds that nothing lists any more but that must not play on: the track that was replaced, and the looping
    /// effects that were forgotten.
    std::vector<SoundPtr> toStop_;
    std::set<std::string, std::less<>> reportedNames_;
};

}  // namespace kestrel::games::zephyr
