/*
 * Looks up the second game's world in the script context.
 */
#include "games/orv2/orv2_world.h"

#include "script/script_context.h"

namespace kestrel::game::orv2 {

Orv2World* orv2World(const script::ScriptContext& context) {
    return context.worldAs<Orv2World>();
}

}  // namespace kestrel::game::orv2
