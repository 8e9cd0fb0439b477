#pragma once

#include <map>
#include <string>
#include <string_view>

struct lua_State;

namespace kestrel::script {
struct ScriptContext;
}

/// The spin-off's natives. Each does nothing, or gives its default, while no spin-off world runs.
namespace kestrel::games::zephyr {

void bindGameNatives(lua_State* L, script::ScriptContext& context);
void bindManagedValueNatives(lua_State* L, script::ScriptContext& context);
void bindLevelNatives(lua_State* L, script::ScriptContext& context);
void bindAchievementNatives(lua_State* L, script::ScriptContext& context);
void bindStateNatives(lua_State* L, script::ScriptContext& context);
/// Also routes the buttons' sounds through the spin-off's sound player.
void bindSoundNatives(lua_State* L, script::ScriptContext& context);

/// A key that begins with "++" counts the entry of the rest of the key up by one, and ignores `value`.
void setStateValue(std::map<std::string, std::string, std::less<>>& map, std::string_view key, std::string_view value);

}  // namespace kestrel::games::zephyr
