#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kestrel::sdk {
class SpriteScript;
}
namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::games::zephyr {

/// The part of the spin-off's world that sprite scripts reach. The world of the run implements it.
class SpriteScriptWorld {
public:
    virtual ~SpriteScriptWorld() = default;
    /// A sound effect through the world's sound player.
    virtual void playSpriteSound(const std::string& sound, bool loop) = 0;
};

/// The delay that getdelay reports, in whole ms.
using DelaySource = std::function<std::uint32_t()>;

/// Adds getdelay and playsound. `context` outlives the script; without a `delay`, getdelay reports 60.
void addSpriteScriptNatives(sdk::SpriteScript& script, script::ScriptContext& context, DelaySource delay);

}  // namespace kestrel::games::zephyr
