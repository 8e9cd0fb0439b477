#pragma once

struct lua_State;

namespace kestrel::script {

struct ScriptContext;

/// `GrabLedger`, `ReleaseLedger`, `RealUpdateLedger`, `SetLedgerQuestIndicator` and `AnimateProduction`.
void registerLedgerNatives(lua_State* L, ScriptContext& context);

}  // namespace kestrel::script
