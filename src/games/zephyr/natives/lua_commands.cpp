/*
 * Queues Lua statements for later: the text becomes the body of a function, and only the
 * table.insert around it runs here.
 */
#include "games/zephyr/natives/lua_commands.h"

#include <string>

#include "lua/helpers.h"
#include "lua/lua.h"
#include "script/loader.h"
#include "script/script_context.h"

namespace kestrel::games::zephyr {

void queueLuaCommand(script::ScriptContext& context, std::string_view text) {
    if (text.empty()) return;
    lua_State* L = context.luaThread();
    // Restores the Lua stack on both ways out, so an error message left by a failed call does not
    // pile up.
    const script::StackGuard guard(L);
    const std::string chunk = "table.insert( gCommandQueue, function() " + std::string(text) + " end );";
    if (script::loadChunk(L, chunk, "DoLuaString") == 0 && lua_pcall(L, 0, 0, 0) == 0) return;
    const bool hasText = lua_isstring(L, -1) != 0;
    context.log.log("[lua-error] " + (hasText ? std::string(lua_tostring(L, -1)) : std::string("DoLuaString")));
}

}  // namespace kestrel::games::zephyr
