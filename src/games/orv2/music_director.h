#pragma once

#include <cstdint>
#include <string>

#include "base/once.h"

namespace kestrel::audio {
class Audio;
}

namespace kestrel::game::orv2 {

/// How many tracks the rotation of "normal" takes turns with.
constexpr int kGameplayTracks = 3;
/// The file of a gameplay track, counted from 0.
std::string gameplayTrackPath(int index);

/// The second game's music, chosen by naming a state: "normal" rotates three gameplay tracks, "silent" fades out, the
/// minigame states loop the factory music, and a named track plays once or loops. Every line goes through the audio
/// engine's log. Main thread only.
class MusicDirector {
public:
    enum class State : std::uint8_t {
        kNone,
        kRotationRequested,
        kGameplayTrack,
        kNamedTrack,
        kGameplay4Loop,
        kSilent,
        kFactoryWaitLoop,
        kMinigameLoop,
    };

    /// What the native `SetMusicState` asks for. Any state, even one that is ignored, ends a music pause first.
    void setState(audio::Audio& audio, const std::string& state, const std::string& track);
    /// Once a frame: starts the next gameplay track when one is due.
    void update(audio::Audio& audio);
    /// Plays one of the gameplay tracks, never the one played last.
    void playNextGameplayTrack(audio::Audio& audio);

    State state() const { return state_; }
    const std::string& current() const { return current_; }
    bool silenceAfterTrack() const { return silenceAfterTrack_; }
    int lastGameplay() const { return lastGameplay_; }

private:
    void playLooping(audio::Audio& audio, State code, const std::string& path, const std::string& stateName,
                     const std::string& track);
    void setNormal(audio::Audio& audio, const std::string& track);
    void setSilent(audio::Audio& audio, const std::string& track);

    State state_ = State::kNone;
    /// The named or minigame track that was started; a rotation track is not recorded here.
    std::string current_;
    bool silenceAfterTrack_ = false;
    int lastGameplay_ = -1;
    OncePerKey warnedStates_;
};

}  // namespace kestrel::game::orv2
