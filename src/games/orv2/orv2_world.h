#pragma once

#include "game/world.h"
#include "games/orv2/color_mask.h"
#include "games/orv2/ledger_state.h"
#include "games/orv2/music_director.h"

namespace kestrel::game::orv2 {

/// The second game's world: the third game's world with the music director and what the second game keeps for the
/// whole run. A game switch makes a new one, so nothing of it outlives its run.
class Orv2World : public World {
public:
    explicit Orv2World(script::ScriptContext& context) : World(context) {}

    void updateAudio(audio::Audio& audio) override { music.update(audio); }

    MusicDirector music;
    /// Shared by every map of the run until the script resets it.
    ColorMaskCache colorMask;
    LedgerState ledgerState;
    /// Set by the script while its factories produce; the status windows then animate.
    bool productionAnimating = false;
};

/// The context's world when it is the second game's; else null.
Orv2World* orv2World(const script::ScriptContext& context);

}  // namespace kestrel::game::orv2
