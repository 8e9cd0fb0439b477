/*
 * Unpacks the arguments of script calls and passes them on to the open ledgers, or to dynamic and
 * text windows found by name. Calls for ledgers go through one helper that visits them by id. What
 * belongs to the world, such as the remembered tab or the production flag, is written there
 * directly and skipped when the run has no second-game world. The registration at the end ties the
 * Lua names to these functions and lets scripts create the two window types.
 */
#include "game/window_types.h"
#include "game/windows/dynamic_window.h"
#include "games/orv2/ledger.h"
#include "games/orv2/orv2_world.h"
#include "games/orv2/registrars.h"
#include "script/native.h"
#include "ui/widgets/text_window.h"
#include "ui/window_search.h"

// The natives with which the second game's scripts drive every open ledger at once.
namespace kestrel::script {
namespace {

using game::orv2::Ledger;

/// Each call may run Lua that closes ledgers, so each ledger is looked up again by its id.
template <class Action>
void forEachLedger(ScriptContext& context, Action&& action) {
    // The ids are gathered before the first action runs. A ledger closed by an action is then not
    // found and is skipped, and one opened by an action is not visited.
    std::vector<ui::WindowId> ids;
    for (Ledger* ledger : Ledger::findAll(context.windows)) ids.push_back(ledger->id);
    for (const ui::WindowId id : ids) {
        if (Ledger* ledger = ui::findAs<Ledger>(context.windows, id)) action(*ledger);
    }
}

int setLedgerContents(NativeCall& call) {
    const std::string tab = call.string(1);
    ScriptContext& context = call.context();
    // Checked here as well as in `Ledger::setContents`, so that a wrong name is logged once, even
    // with no ledger open.
    if (!Ledger::isTab(tab)) {
        context.log.log("[orv2] SetLedgerContents: '" + tab + "' is not a ledger tab (messages, factories, inventory)");
        return 0;
    }
    forEachLedger(context, [&](Ledger& ledger) { ledger.setContents(tab); });
    return 0;
}

int updateLedgerContents(NativeCall& call) {
    const std::string tab = call.string(1);
    // The ledgers check the tab themselves, so an unknown one is logged once per open ledger, and
    // not at all when none is open.
    forEachLedger(call.context(), [&](Ledger& ledger) { ledger.updateContents(tab); });
    return 0;
}

int setLedgerMode(NativeCall& call) {
    const std::string mode = call.string(1);
    forEachLedger(call.context(), [&](Ledger& ledger) { ledger.setMode(mode); });
    return 0;
}

int resetLedger(NativeCall& call) {
    const double money = call.number(1);
    ScriptContext& context = call.context();
    if (auto* world = game::orv2::orv2World(context)) {
        // The cleared tab affects the next ledger to open; those already open keep the tab they
        // show.
        world->ledgerState.tab.clear();
        // The marker value is replaced by the hidden position of whichever ledger next opens or
        // ticks.
        world->ledgerState.questY = game::orv2::LedgerState::kQuestUnplaced;
    }
    forEachLedger(context, [&](Ledger& ledger) { ledger.reset(money); });
    return 0;
}

int updateBadge(NativeCall& call) {
    // A nil argument changes nothing, not even the labels. Otherwise the ledgers read the table
    // straight from stack index 1, so it has to stay there throughout the loop.
    if (call.table(1).isNil()) return 0;
    forEachLedger(call.context(), [&](Ledger& ledger) { ledger.updateBadge(call.lua(), 1); });
    return 0;
}

int setQuestHint(NativeCall& call) {
    const std::string text = call.string(1);
    forEachLedger(call.context(), [&](Ledger& ledger) { ledger.setQuestHint(text); });
    return 0;
}

int updateDynamicContent(NativeCall& call) {
    const std::string name = call.string(1);
    ScriptContext& context = call.context();
    game::DynamicWindow::updateNamed(context.windows, name);
    // The badge belongs to the ledgers, so this name refreshes their labels in addition to a
    // dynamic window so named.
    if (name == "badge") forEachLedger(context, [](Ledger& ledger) { ledger.refreshBadge(); });
    return 0;
}

template <bool kOn>
int setProductionAnim(NativeCall& call) {
    // One template serves the start and the stop function; it just sets a flag in the world.
    if (auto* world = game::orv2::orv2World(call.context())) world->productionAnimating = kOn;
    return 0;
}

int getMaxScroll(NativeCall& call) {
    const auto* text = dynamic_cast<ui::TextWindow*>(call.context().windows.findByName(call.string(1)));
    // -1 tells the script that no text window has this name, as distinct from 0 for a text that
    // fits.
    return call.results(text ? text->overflowLines() : -1);
}

int setStartLine(NativeCall& call) {
    const std::string name = call.string(1);
    const int line = call.integer(2);
    if (auto* text = dynamic_cast<ui::TextWindow*>(call.context().windows.findByName(name))) {
        // A negative line counts as the first one: -3 becomes 0.
        text->setFirstLine(std::max(line, 0), true);
    }
    return 0;
}

constexpr Native kLedgerNatives[] = {
    {"SetLedgerContents", setLedgerContents},
    {"UpdateLedgerContents", updateLedgerContents},
    {"SetLedgerMode", setLedgerMode},
    {"ResetLedger", resetLedger},
    {"UpdateBadge", updateBadge},
    {"SetQuestHint", setQuestHint},
    {"UpdateDynamicContent", updateDynamicContent},
    {"StartProductionAnim", setProductionAnim<true>},
    {"StopProductionAnim", setProductionAnim<false>},
    {"hsqGetMaxScroll", getMaxScroll},
    {"hsqSetStartLine", setStartLine},
};

}  // namespace

void registerOrv2LedgerNatives(lua_State* L, ScriptContext& context) {
    registerNatives(L, context, kLedgerNatives);
    // `std::ref` hands the context on by reference, so it has to outlive the registered types.
    registerWindowType<game::DynamicWindow>(context, "DynamicWindow", std::ref(context), std::string("orv2"));
    registerWindowType<Ledger>(context, "Ledger", std::ref(context));
}

}  // namespace kestrel::script
