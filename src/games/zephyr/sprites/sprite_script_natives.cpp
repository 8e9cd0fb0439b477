/*
 * Gives a sprite script two Lua functions: getdelay returns one number, and playsound plays an
 * effect and returns nothing. playsound looks up the world on each call and stays silent without
 * one.
 */
#include "games/zephyr/sprites/sprite_script_natives.h"

#include <utility>

#include "base/log.h"
#include "games/zephyr/zephyr_world.h"
#include "lua/helpers.h"
#include "script/script_context.h"
#include "sdk/sprite/sprite_script.h"

namespace kestrel::games::zephyr {

namespace {

constexpr std::uint32_t kDefaultDelayMs = 60;

}  // namespace

void addSpriteScriptNatives(sdk::SpriteScript& script, script::ScriptContext& context, DelaySource delay) {
    script.addCallback("getdelay", [delay = std::move(delay)](lua_State* L) {
        lua_pushnumber(L, delay ? delay() : kDefaultDelayMs);
        return 1;
    });
    script.addCallback("playsound", [&context](lua_State* L) {
        const int kind = lua_type(L, 1);
        // Numbers pass as well, since lua_tostring converts them; for other types it would return
        // null. A missing second argument reads as false.
        if (kind != LUA_TSTRING && kind != LUA_TNUMBER) {
            context.log.log("[native-error] playsound: the first argument is not a string");
            return 0;
        }
        ZephyrWorld* world = findZephyrWorld(context);
        if (!world) return 0;
        world->sound.playSfx(lua_tostring(L, 1), lua_toboolean(L, 2) != 0);
        return 0;
    });
}

}  // namespace kestrel::games::zephyr
