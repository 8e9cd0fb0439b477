#pragma once

struct lua_State;

namespace kestrel::script {

struct ScriptContext;

/// `InitiateTravel`, `PauseTravel` and `ResumeTravel`.
void registerTravelNatives(lua_State* L, ScriptContext& context);

}  // namespace kestrel::script
