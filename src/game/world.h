#pragma once

#include <string>

#include "script/game_state.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game {

/// The world of the third game, and the base of the first and second games' worlds.
class World : public script::GameState {
public:
    explicit World(script::ScriptContext& context) : context_(context) {}

    void tick(double /*nowMs*/) override {}
    /// Tells the windows and the audio engine, so that the game holds still in the background.
    void setActive(bool active, double nowMs) override;
    void updateAudio(audio::Audio& /*audio*/) override {}

    void postSoundEvent(const std::string& name);

private:
    script::ScriptContext& context_;
};

}  // namespace kestrel::game
