#pragma once

namespace kestrel::audio {
class Audio;
}

namespace kestrel::script {

/// The world that runs beside a game's scripts. The script context owns it. It outlives the script host and the window
/// manager, so its destructor may use neither, but it may use the rest of the context.
class GameState {
public:
    virtual ~GameState() = default;

    /// Once a frame, before Main is woken.
    virtual void tick(double nowMs) = 0;
    /// The application came to the foreground or left it.
    virtual void setActive(bool active, double nowMs) = 0;
    /// Once a frame, after the audio engine's own update.
    virtual void updateAudio(audio::Audio& audio) = 0;
};

}  // namespace kestrel::script
