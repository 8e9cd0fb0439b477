/*
 * Drives the open scenes and the ledger from the application's clock and carries focus changes to
 * them. Scenes are held by window id and looked up at each use, so a closed one is simply skipped.
 * The ledger moves between two id slots as it is attached to a modal or detached from it, and it
 * refreshes through a step timer that is stopped while the application is inactive.
 */
#include "game/world.h"

#include <utility>

#include "audio/audio.h"
#include "game/factory_scene.h"
#include "game/ledger/ledger_window.h"
#include "game/map/map_window.h"
#include "game/port/port_window.h"
#include "script/game_module.h"
#include "script/script_context.h"
#include "script/script_host.h"
#include "ui/window_search.h"

namespace kestrel::game {
namespace {

constexpr std::string_view kLedgerScript = "ui/ledger.lua";
constexpr std::string_view kOpenPauseDialog = "if not gUIPaused then DoModal('ui/ui_pause.lua') end";

}  // namespace

World::World(script::ScriptContext& context) : context_(context), ledger_{.refresh = StepTimer(kLedgerStepMs)} {}

void World::tick(double nowMs) {
    if (PortWindow* port = portWindow()) port->tick(nowMs);
    if (MapWindow* map = mapWindow()) map->tick(nowMs);
    if (FactoryScene* factory = factoryScene()) factory->tickSprites(nowMs);
    // `paused_` holds back only the ledger here; the scenes are still ticked and get the focus
    // change through their own calls.
    if (!paused_) refreshLedger(nowMs);
}

void World::refreshLedger(double nowMs) {
    LedgerWindow* ledger = ledgerWindow();
    if (!ledger) {
        // Stopping the timer makes the next ledger start counting from its own first moment
        // instead of from an old one.
        ledger_.refresh.stop();
        return;
    }
    if (!ledger_.refresh.isRunning()) ledger_.refresh.start(nowMs);
    // Takes one step at most per world tick, however late the tick comes.
    if (ledger_.refresh.takeStep(nowMs)) ledger->tick();
}

void World::setActive(bool active, double nowMs) {
    const bool wantsPauseDialog = !active && context_.module && context_.module->info().pauseDialogOnFocusLoss;
    if (MapWindow* map = mapWindow()) {
        map->setActive(active, nowMs);
        // The scripts pause a travel to show a dialog of their own.
        const bool travelPaused = map->travel() && map->travel()->isPaused();
        if (wantsPauseDialog && !travelPaused) openPauseDialogOver(*map);
    }
    context_.windows.dispatchForeground(active);
    if (PortWindow* port = portWindow()) {
        port->setActive(active, nowMs);
        if (wantsPauseDialog) openPauseDialogOver(*port);
    }

    paused_ = !active;
    if (active) {
        // Restarts from the present, so time spent in the background does not count towards a
        // refresh. If no ledger is open, the next tick stops the timer again.
        ledger_.refresh.start(nowMs);
    } else {
        ledger_.refresh.stop();
    }
    if (FactoryScene* factory = factoryScene()) factory->pauseForWorld();

    // Without an audio object the scripts' sound events carry the change instead.
    if (context_.audio) {
        context_.audio->setForeground(active);
    } else {
        postSoundEvent(active ? "Unpause" : "Pause");
    }
}

void World::openPauseDialogOver(const ui::Window& scene) {
    // The scene must lie in the topmost modal, so a dialog already open above it prevents another.
    // The script makes its own check of `gUIPaused` as well.
    if (context_.host && scene.modalRoot() == context_.windows.topModal()) context_.host->runString(kOpenPauseDialog);
}

void World::postSoundEvent(const std::string& name) {
    context_.postSoundEvent(name);
}

MapWindow* World::mapWindow() const {
    return ui::findAs<MapWindow>(context_.windows, mapWindowId);
}

PortWindow* World::portWindow() const {
    return ui::findAs<PortWindow>(context_.windows, portWindowId);
}

FactoryScene* World::factoryScene() const {
    return ui::findAs<FactoryScene>(context_.windows, factoryWindowId);
}

LedgerWindow* World::ledgerWindow() const {
    const bool detached = ledger_.detachedId != ui::kNoWindow;
    return ui::findAs<LedgerWindow>(context_.windows, detached ? ledger_.detachedId : ledger_.attachedId);
}

void World::grabLedger(lua_State* L) {
    ui::WindowManager& windows = context_.windows;
    // The slot is cleared even if nothing comes back, so a stale detached id cannot hide an
    // attached ledger from the lookup in the next branch.
    if (auto detached = windows.takeDetached(std::exchange(ledger_.detachedId, ui::kNoWindow))) {
        ledger_.attachedId = windows.topModal()->addChild(std::move(detached))->id;
    } else if (LedgerWindow* ledger = ledgerWindow()) {
        // Removing and adding again puts the ledger last among the modal's children. It is the
        // same window, so `attachedId` stays valid.
        if (ledger->parent) windows.topModal()->addChild(ledger->parent->removeChild(ledger));
    } else {
        buildLedger(L);
    }
}

void World::buildLedger(lua_State* L) {
    auto* ledger = context_.windows.topModal()->emplaceChild<LedgerWindow>(context_);
    // Stored before the script runs, so that `ledgerWindow` already finds the ledger from inside
    // it. Fitting has to wait until the script has added the children.
    ledger_.attachedId = ledger->id;
    context_.runScriptInWindow(L, *ledger, kLedgerScript);
    ledger->fitToChildren();
    ledger->attach();
    ledger_.refresh.start(context_.clock.nowMs);
}

void World::detachLedger() {
    LedgerWindow* ledger = ledgerWindow();
    // A detached ledger has no parent, so a second call changes nothing and keeps the id in its
    // slot.
    if (!ledger || !ledger->parent) return;
    context_.windows.keepDetached(ledger->parent->removeChild(ledger));
    // Moves the id across in one step, which keeps at most one slot set.
    ledger_.detachedId = std::exchange(ledger_.attachedId, ui::kNoWindow);
}

MapWindow* openMap(const script::ScriptContext& context) {
    const World* world = context.worldAs<World>();
    return world ? world->mapWindow() : nullptr;
}

}  // namespace kestrel::game
