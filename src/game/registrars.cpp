/*
 * Offers game windows and functions to Lua scripts. The register functions tie names to window
 * types and to natives, and the context they receive is what the natives later work through.
 * Natives read their arguments by position from 1, and look up the world or the open windows anew
 * at each call, so they do nothing when the window they need is absent.
 */
#include "game/registrars.h"

#include "game/calendar.h"
#include "game/char_window.h"
#include "game/ledger/dookie_dropper.h"
#include "game/ledger/ledger_natives.h"
#include "game/ledger/ledger_window.h"
#include "game/minigames/minigame_natives.h"
#include "game/offline_natives.h"
#include "game/port/port_window.h"
#include "game/window_types.h"
#include "game/world.h"
#include "script/loader.h"
#include "script/native.h"
#include "ui/window_search.h"

namespace kestrel::script {
namespace {

int pausePortAnimations(NativeCall& call) {
    const bool paused = call.boolean(1);
    const game::World* world = call.context().worldAs<game::World>();
    if (game::PortWindow* port = world ? world->portWindow() : nullptr) port->setPaused(paused);
    return 0;
}

int setMood(NativeCall& call) {
    const std::string character = call.string(1);
    const double mood = call.number(2);
    const ui::WindowManager& windows = call.context().windows;
    // Goes on after a match, so every open portrait of the character gets the mood. Windows of
    // another type come back null from findAs and are passed over.
    for (const ui::WindowId id : ui::collectIds(windows)) {
        auto* portrait = ui::findAs<game::CharWindow>(windows, id);
        if (portrait && portrait->character() == character) portrait->setMood(mood);
    }
    return 0;
}

int date(NativeCall& call) {
    return call.results(game::formatDate(call.context().strings, call.number(1)));
}

int dayOfYear(NativeCall& call) {
    return call.results(game::dayOfYear(call.number(1)));
}

constexpr Native kDateNatives[] = {{"Date", date}, {"DayOfYear", dayOfYear}};

}  // namespace

void registerPortNatives(lua_State* L, ScriptContext& context) {
    // The references point into the context, which must outlive whatever keeps them. The world
    // pointer is read once, at registration, so the context needs its world before this call;
    // pausePortAnimations, by contrast, asks for it each time.
    registerWindowType<game::PortWindow>(context, "PortWindow", std::ref(context.random), std::ref(context.log),
                                         context.worldAs<game::World>());
    registerWindowType<game::CharWindow>(context, "CharWindow");
    registerNative(L, context, "PausePortAnimations", pausePortAnimations);
    registerNative(L, context, "SetMood", setMood);
}

void registerGameNatives(lua_State* L, ScriptContext& context) {
    // Passed by reference, so the ledger windows work on this very context and not on a copy.
    registerWindowType<game::DookieDropper>(context, "DookieDropper", std::ref(context));
    registerWindowType<game::LedgerWindow>(context, "LedgerWindow", std::ref(context));
    registerWindowType<SubmitWindow>(context, "SubmitWindow");
    addWindowType(L, context, "SubmitWindow");
    game::registerHiscoreNatives(L, context);
    registerLedgerNatives(L, context);
    registerOfflineNatives(L, context);
}

void registerDateNatives(lua_State* L, ScriptContext& context) {
    registerNatives(L, context, kDateNatives);
}

}  // namespace kestrel::script
