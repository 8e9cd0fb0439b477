/*
 * Lets scripts pause the port scene and set the mood of character portraits, and registers the
 * window types for both. `PausePortAnimations` reaches its window through the world, while
 * `SetMood` searches the window manager.
 */
#include "game/natives/registrars.h"

#include "game/port/port_window.h"
#include "game/window_types.h"
#include "game/windows/char_window.h"
#include "game/world.h"
#include "script/native.h"
#include "ui/window_search.h"

namespace kestrel::script {
namespace {

int pausePortAnimations(NativeCall& call) {
    const bool paused = call.boolean(1);
    const game::World* world = call.context().worldAs<game::World>();
    // Without a world or a port window the call has no effect.
    if (game::PortWindow* port = world ? world->portWindow() : nullptr) port->setPaused(paused);
    return 0;
}

int setMood(NativeCall& call) {
    const std::string character = call.string(1);
    const double mood = call.number(2);
    const ui::WindowManager& windows = call.context().windows;
    // The loop does not stop at a match, so several portraits of one character change together.
    for (const ui::WindowId id : ui::collectIds(windows)) {
        auto* portrait = ui::findAs<game::CharWindow>(windows, id);
        if (portrait && portrait->character() == character) portrait->setMood(mood);
    }
    return 0;
}

}  // namespace

void registerPortNatives(lua_State* L, ScriptContext& context) {
    // The world is looked up here, at registration, so one that is set later does not reach the
    // port windows.
    registerWindowType<game::PortWindow>(context, "PortWindow", std::ref(context.random), std::ref(context.log),
                                         context.worldAs<game::World>());
    registerWindowType<game::CharWindow>(context, "CharWindow");
    registerNative(L, context, "PausePortAnimations", pausePortAnimations);
    registerNative(L, context, "SetMood", setMood);
}

}  // namespace kestrel::script
