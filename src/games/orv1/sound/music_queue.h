#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace kestrel::audio {
class Audio;
}

namespace kestrel::game::orv1 {

/// The file of a track that the scripts name.
std::string musicFilePath(std::string_view name);

/// Where the music queue plays.
class MusicSink {
public:
    virtual ~MusicSink() = default;
    /// True when the track started.
    virtual bool play(const std::string& path) = 0;
    virtual void stop(int fadeMs) = 0;
    /// A track that `play` started is still playing.
    virtual bool isPlaying() const = 0;
};

/// The music of the run's audio engine. Made where the queue is driven and dropped after.
class AudioMusicSink final : public MusicSink {
public:
    explicit AudioMusicSink(audio::Audio& audio) : audio_(audio) {}

    bool play(const std::string& path) override;
    void stop(int fadeMs) override;
    bool isPlaying() const override;

private:
    audio::Audio& audio_;
};

struct QueuedTrack {
    std::string name;
    /// The silence before the track starts; 0 for none.
    double delaySeconds = 0;
};

/// The first game's music: one-shot tracks that play to their end, the next queued one after, perhaps after a pause.
/// A new track fades the current one out first. Track names are under "audio/music/".
class MusicQueue {
public:
    enum class State { kIdle, kPlaying, kFadingOut, kWaiting };

    /// The track that is playing stays and keeps its queue; any other, or the empty name to fade out, clears the queue.
    void start(MusicSink& sink, const std::string& name, double nowMs);
    /// Plays at once when nothing plays, and then the delay is not used.
    void queue(MusicSink& sink, const std::string& name, double delaySeconds);
    /// Once a frame: moves on when a track ended, a fade is over or a pause is over.
    void update(MusicSink& sink, double nowMs);

    State state() const { return state_; }
    /// The track that plays or waits.
    const std::string& current() const { return current_; }
    const std::deque<QueuedTrack>& queued() const { return queue_; }

private:
    static constexpr int kFadeMs = 1000;

    bool startTrack(MusicSink& sink, const std::string& name);
    void playNext(MusicSink& sink, double nowMs);
    void fadeOut(MusicSink& sink, double nowMs);

    State state_ = State::kIdle;
    std::string current_;
    double timeMs_ = 0;
    std::deque<QueuedTrack> queue_;
};

}  // namespace kestrel::game::orv1
