#pragma once

#include <string>

struct lua_State;

namespace kestrel::script {

struct ScriptContext;

/// `InitiateTravel`, `PauseTravel` and `ResumeTravel`.
void registerTravelNatives(lua_State* L, ScriptContext& context);

}  // namespace kestrel::script

namespace kestrel::game {

/// Appends the diagnostics lines that tell why a game seems stuck: the scripts' busy flags and the travel's state.
void describeTravelStatus(script::ScriptContext& context, std::string& out);

}  // namespace kestrel::game
