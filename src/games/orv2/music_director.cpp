/*
 * Chooses the background music with a small state machine. setState starts or stops a track, or
 * only notes a request for the rotation, and update then reacts once a frame to that request or to
 * a track that has ended. A request for what is already playing is logged and does not restart the
 * music. The state and whether music still plays together decide each step, so both must be looked
 * at before a change.
 */
#include "games/orv2/music_director.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/audio.h"

namespace kestrel::game::orv2 {
namespace {

constexpr std::uint32_t kFadeOutMs = 1000;
// Not part of the rotation, which ends at gameplay3; it plays only when named, and then it loops.
constexpr const char* kGameplay4 = "music/gameplay4.ogg";
constexpr const char* kFactoryWaitTrack = "music/minigame_wait.ogg";
constexpr const char* kMinigameTrack = "music/minigame.ogg";

void logAlreadySet(audio::Audio& audio, const std::string& state, const std::string& track) {
    audio.log("[audio] music state '" + state + "' " + track + " ignored (already set)");
}

}  // namespace

std::string gameplayTrackPath(int index) {
    return "music/gameplay" + std::to_string(index + 1) + ".ogg";
}

void MusicDirector::setState(audio::Audio& audio, const std::string& state, const std::string& track) {
    audio.clearMusicPause();
    if (state == "normal") return setNormal(audio, track);
    if (state == "silent") return setSilent(audio, track);
    if (state == "factory_wait") return playLooping(audio, State::kFactoryWaitLoop, kFactoryWaitTrack, state, track);
    // An empty state name is a valid request here: it selects the minigame loop.
    if (state.empty()) return playLooping(audio, State::kMinigameLoop, kMinigameTrack, state, track);
    // An unknown state leaves the music choice as it is and is logged once per name.
    if (warnedStates_.first("state:" + state)) audio.log("[audio] unknown music state '" + state + "'");
}

void MusicDirector::setNormal(audio::Audio& audio, const std::string& track) {
    const bool playing = audio.hasCurrentMusic();
    if (!track.empty()) {
        const bool loop = track == kGameplay4;
        const State code = loop ? State::kGameplay4Loop : State::kNamedTrack;
        // The same track is left alone only while it still plays; once it has ended, the request
        // starts it again.
        if (state_ == code && current_ == track && playing) return logAlreadySet(audio, "normal", track);
        current_ = track;
        if (audio.playMusic(track, loop, 0, kFadeOutMs)) {
            state_ = code;
        } else {
            // A named track that failed leaves the rotation to take over on the next frame.
            state_ = loop ? State::kNone : State::kNamedTrack;
        }
        return;
    }
    // The running track may finish, and update then goes on with the rotation. Clearing the flag
    // withdraws an earlier "silent" that was waiting for the end of a named track.
    if ((state_ == State::kGameplayTrack || state_ == State::kNamedTrack) && playing) {
        silenceAfterTrack_ = false;
        return logAlreadySet(audio, "normal", track);
    }
    if (state_ == State::kRotationRequested) return logAlreadySet(audio, "normal", track);
    // Nothing is started here; update picks the track on its next call.
    state_ = State::kRotationRequested;
    silenceAfterTrack_ = false;
}

void MusicDirector::setSilent(audio::Audio& audio, const std::string& track) {
    if (state_ == State::kSilent) return logAlreadySet(audio, "silent", track);
    // A named track is not cut off: the flag makes update turn silent when it ends. Other music is
    // faded out at once.
    if (state_ == State::kNamedTrack && audio.hasCurrentMusic()) {
        silenceAfterTrack_ = true;
        return logAlreadySet(audio, "silent", track);
    }
    silenceAfterTrack_ = false;
    audio.stopMusic(kFadeOutMs);
    state_ = State::kSilent;
    current_.clear();
    audio.log("[audio] music state silent");
}

void MusicDirector::playLooping(audio::Audio& audio, State code, const std::string& path, const std::string& stateName,
                                const std::string& track) {
    if (state_ == code && audio.hasCurrentMusic()) return logAlreadySet(audio, stateName, track);
    current_ = path;
    // A failed start ends in kNone and not in the requested state, so the same request later tries
    // again.
    state_ = audio.playMusic(path, true, 0, kFadeOutMs) ? code : State::kNone;
}

void MusicDirector::update(audio::Audio& audio) {
    switch (state_) {
        case State::kRotationRequested: playNextGameplayTrack(audio); break;
        case State::kGameplayTrack:
            if (!audio.hasCurrentMusic()) playNextGameplayTrack(audio);
            break;
        case State::kNamedTrack:
            if (audio.hasCurrentMusic()) break;
            if (silenceAfterTrack_) {
                state_ = State::kSilent;
                silenceAfterTrack_ = false;
            } else {
                playNextGameplayTrack(audio);
            }
            break;
        default: break;
    }
}

void MusicDirector::playNextGameplayTrack(audio::Audio& audio) {
    std::vector<int> candidates;
    for (int index = 0; index < kGameplayTracks; ++index) {
        // lastGameplay_ starts at -1, so the first pick has all three tracks and later ones have
        // two.
        if (index != lastGameplay_) candidates.push_back(index);
    }
    const double r = audio.nextRandom();
    // With track 1 played last the candidates are 0 and 2; r = 0.6 gives floor(1.2) = 1, which is
    // track 2. The upper limit keeps r = 1.0 inside the list.
    const auto pick = std::min(static_cast<std::size_t>(std::floor(r * static_cast<double>(candidates.size()))),
                               candidates.size() - 1);
    lastGameplay_ = candidates[pick];
    current_.clear();
    const std::string path = gameplayTrackPath(lastGameplay_);
    // After a failure the state is kNone, so update does not try again every frame; the rotation
    // waits for a new request.
    state_ = audio.playMusic(path, false, 0, kFadeOutMs) ? State::kGameplayTrack : State::kNone;
}

}  // namespace kestrel::game::orv2
