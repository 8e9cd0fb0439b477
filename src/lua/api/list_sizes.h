#pragma once

#include "lua/core/table.h"

/// `luaL_getn` and `luaL_setn` for a table in hand. Neither collects.
namespace kestrel::lua {

int listSize(lua_State* L, Table& list);
void setListSize(lua_State* L, Table& list, int size);

/// `listSize`, which also gives the place where the size was found, or null where it was counted. The place is good
/// until a key is added to the list or to the recorded sizes, and `setListSize` with it writes the size there.
int listSize(lua_State* L, Table& list, Value*& place);
void setListSize(lua_State* L, Table& list, Value* place, int size);

/// A table with weak keys that is its own metatable.
Table* createWeakKeyedTable(lua_State* L);

}  // namespace kestrel::lua
