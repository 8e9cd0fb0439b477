/*
 * Registers three window types, then the hiscore, ledger and offline natives, all on one Lua state
 * and context. The first two window types hold the context by reference, so it has to outlive
 * every use of them.
 */
#include "game/natives/registrars.h"

#include "game/ledger/dookie_dropper.h"
#include "game/ledger/ledger_natives.h"
#include "game/ledger/ledger_window.h"
#include "game/minigames/minigame_natives.h"
#include "game/natives/offline_natives.h"
#include "game/window_types.h"
#include "script/loader.h"

namespace kestrel::script {

void registerGameNatives(lua_State* L, ScriptContext& context) {
    registerWindowType<game::DookieDropper>(context, "DookieDropper", std::ref(context));
    registerWindowType<game::LedgerWindow>(context, "LedgerWindow", std::ref(context));
    registerWindowType<SubmitWindow>(context, "SubmitWindow");
    addWindowType(L, context, "SubmitWindow");
    game::registerHiscoreNatives(L, context);
    registerLedgerNatives(L, context);
    registerOfflineNatives(L, context);
}

}  // namespace kestrel::script
