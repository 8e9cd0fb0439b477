#pragma once

struct lua_State;

/// Each leaves its table on the stack; the base library leaves `coroutine`.
int luaopen_base(lua_State* L);
int luaopen_string(lua_State* L);
int luaopen_table(lua_State* L);

namespace kestrel::script {

/// Opens the three libraries, makes `string` the metatable of strings and empties the stack.
void openLibraries(lua_State* L);

}  // namespace kestrel::script
