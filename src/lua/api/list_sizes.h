#pragma once

#include "lua/core/table.h"

/// `luaL_getn` and `luaL_setn` for a table in hand. Neither collects.
namespace kestrel::lua {

int listSize(lua_State* L, Table& list);
void setListSize(lua_State* L, Table& list, int size);

/// A table with weak keys that is its own metatable.
Table* createWeakKeyedTable(lua_State* L);

}  // namespace kestrel::lua
