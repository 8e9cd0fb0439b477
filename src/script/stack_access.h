#pragma once

#include <optional>
#include <string>
#include <string_view>

struct lua_State;

/// Ways to the Lua stack that never raise an error, for code that may run outside any protected call.
namespace kestrel::script {

/// The same slot counted from the bottom. A pseudo-index stays as it is.
int absoluteIndex(lua_State* L, int index);

/// A number or a numeric string.
std::optional<double> toNumber(lua_State* L, int index);
/// A string, or a number as text. The slot keeps its type.
std::optional<std::string> toText(lua_State* L, int index);
/// A boolean, or whether a number is other than 0.
std::optional<bool> toFlag(lua_State* L, int index);

/// As `lua_gettable` on a table, but an error in a metamethod gives nil.
void safeGet(lua_State* L, int table);
/// Pushes what `safeGet` finds under the key.
void safeGetField(lua_State* L, int table, std::string_view key);
void safeGetIndex(lua_State* L, int table, int key);

void pushGlobal(lua_State* L, std::string_view name);
/// Pops the value. No metamethod runs.
void popIntoGlobal(lua_State* L, std::string_view name);

}  // namespace kestrel::script
