/*
 * Plays one music track after another through a sink, as a state machine that `update` moves
 * forward. Starting and queuing act at once only when no track has to fade out or finish first;
 * otherwise the name waits in the queue. `timeMs_` is the end of the fade or of the pause,
 * depending on the state, and has no meaning in the other two.
 */
#include "games/orv1/sound/music_queue.h"

#include <algorithm>

#include "audio/audio.h"

namespace kestrel::game::orv1 {
namespace {

constexpr std::uint32_t kReplacedTrackFadeMs = 1000;

}  // namespace

bool AudioMusicSink::play(const std::string& path) {
    return audio_.playMusic(path, false, 0, kReplacedTrackFadeMs);
}

void AudioMusicSink::stop(int fadeMs) {
    // Clamped before the cast, since a negative number would become a huge unsigned fade.
    audio_.stopMusicFade(static_cast<std::uint32_t>(std::max(fadeMs, 0)));
}

bool AudioMusicSink::isPlaying() const {
    return audio_.hasCurrentMusic();
}

std::string musicFilePath(std::string_view name) {
    return "audio/music/" + std::string(name);
}

// `name` may be `current_` itself, as in `update`, so it must be used before `current_` is
// cleared.
bool MusicQueue::startTrack(MusicSink& sink, const std::string& name) {
    if (sink.play(musicFilePath(name))) {
        state_ = State::kPlaying;
        current_ = name;
        return true;
    }
    state_ = State::kIdle;
    current_.clear();
    return false;
}

// Tracks that fail to start are skipped until one plays or the queue is empty. A track with a
// delay ends the search: 2 seconds at time 5000 waits until 7000.
void MusicQueue::playNext(MusicSink& sink, double nowMs) {
    state_ = State::kIdle;
    current_.clear();
    while (!queue_.empty()) {
        QueuedTrack next = std::move(queue_.front());
        queue_.pop_front();
        if (next.delaySeconds > 0) {
            state_ = State::kWaiting;
            current_ = std::move(next.name);
            timeMs_ = next.delaySeconds * 1000 + nowMs;
            return;
        }
        if (startTrack(sink, next.name)) return;
    }
}

void MusicQueue::fadeOut(MusicSink& sink, double nowMs) {
    sink.stop(kFadeMs);
    state_ = State::kFadingOut;
    timeMs_ = nowMs + kFadeMs;
}

void MusicQueue::start(MusicSink& sink, const std::string& name, double nowMs) {
    if (state_ == State::kPlaying && current_ == name) return;
    queue_.clear();
    if (name.empty()) {
        if (state_ == State::kPlaying) fadeOut(sink, nowMs);
        // Nothing sounds during a pause, so there is nothing to fade.
        if (state_ == State::kWaiting) state_ = State::kIdle;
        current_.clear();
        return;
    }
    switch (state_) {
        case State::kIdle:
        case State::kWaiting: startTrack(sink, name); break;
        case State::kPlaying:
            fadeOut(sink, nowMs);
            current_.clear();
            queue_.push_back({name, 0});
            break;
        // The queue was cleared above, so of several starts during one fade only the last is
        // played, and the fade is not prolonged.
        case State::kFadingOut: queue_.push_back({name, 0}); break;
    }
}

void MusicQueue::queue(MusicSink& sink, const std::string& name, double delaySeconds) {
    if (name.empty()) return;
    if (state_ == State::kIdle) {
        startTrack(sink, name);
    } else {
        // Also taken during a fade or a pause; the track then follows those already queued.
        queue_.push_back({name, delaySeconds});
    }
}

void MusicQueue::update(MusicSink& sink, double nowMs) {
    switch (state_) {
        case State::kIdle: break;
        case State::kPlaying:
            if (!sink.isPlaying()) playNext(sink, nowMs);
            break;
        case State::kFadingOut:
            if (nowMs >= timeMs_) playNext(sink, nowMs);
            break;
        case State::kWaiting:
            if (nowMs >= timeMs_ && !startTrack(sink, current_)) playNext(sink, nowMs);
            break;
    }
}

}  // namespace kestrel::game::orv1
