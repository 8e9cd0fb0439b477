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

/// The delay that getdelay reports, in whole ms.
using DelaySource = std::function<std::uint32_t()>;

/// Adds getdelay and playsound, which plays an effect through the spin-off world's sound player. `context` outlives the
/// script; without a `delay`, getdelay reports 60.
void addSpriteScriptNatives(sdk::SpriteScript& script, script::ScriptContext& context, DelaySource delay);

}  // namespace kestrel::games::zephyr
