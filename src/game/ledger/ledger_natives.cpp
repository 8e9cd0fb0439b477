/*
 * Lets Lua scripts attach, detach and drive the ledger through the world found in the call's
 * context. Without a world the functions do nothing, and those that act on the ledger itself also
 * do nothing while the world has none. They hand no results back to the script.
 */
#include "game/ledger/ledger_natives.h"

#include "game/ledger/ledger_window.h"
#include "game/world.h"
#include "script/native.h"

namespace kestrel::script {
namespace {

// Looked up afresh for each call, so no pointer to a ledger is kept between calls; callers must
// test for null.
game::LedgerWindow* findLedger(const NativeCall& call) {
    const game::World* world = call.context().worldAs<game::World>();
    return world ? world->ledgerWindow() : nullptr;
}

int grabLedger(NativeCall& call) {
    if (auto* world = call.context().worldAs<game::World>()) world->grabLedger(call.lua());
    return 0;
}

int releaseLedger(NativeCall& call) {
    if (auto* world = call.context().worldAs<game::World>()) world->detachLedger();
    return 0;
}

int updateLedger(NativeCall& call) {
    const std::string section = call.string(1);
    const std::string text = call.string(2);
    if (game::LedgerWindow* ledger = findLedger(call)) ledger->update(section, text);
    return 0;
}

int setQuestIndicator(NativeCall& call) {
    const std::string state = call.string(1);
    if (game::LedgerWindow* ledger = findLedger(call)) ledger->setQuestIndicator(state);
    return 0;
}

int animateProduction(NativeCall& call) {
    if (game::LedgerWindow* ledger = findLedger(call)) ledger->animateProduction();
    return 0;
}

// Scripts call the functions by the names on the left, so a change there must be made in the
// scripts too.
constexpr Native kLedgerNatives[] = {
    {"GrabLedger", grabLedger},
    {"ReleaseLedger", releaseLedger},
    {"RealUpdateLedger", updateLedger},
    {"SetLedgerQuestIndicator", setQuestIndicator},
    {"AnimateProduction", animateProduction},
};

}  // namespace

void registerLedgerNatives(lua_State* L, ScriptContext& context) {
    registerNatives(L, context, kLedgerNatives);
}

}  // namespace kestrel::script
