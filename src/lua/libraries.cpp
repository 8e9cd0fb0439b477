/*
 * Opens the libraries in an order that leaves `string` on top for `lua_setdefaultmetatable`.
 */
#include "lua/libraries.h"

#include "lua/lua.h"

namespace kestrel::script {

void openLibraries(lua_State* L) {
    luaopen_base(L);
    luaopen_string(L);
    lua_setdefaultmetatable(L, LUA_TSTRING);
    luaopen_table(L);
    lua_settop(L, 0);
}

}  // namespace kestrel::script
