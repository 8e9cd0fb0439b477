/*
 * Lets scripts start and stop the fireworks window, and registers its type.
 */
#include "game/minigames/minigame_natives.h"

#include "game/minigames/fireworks_window.h"
#include "game/native_target.h"
#include "game/window_types.h"

namespace kestrel::game {
namespace {

using script::Native;
using script::NativeCall;

int startFireworks(NativeCall& call) {
    if (auto* window = openWindowFor<FireworksWindow>(call, "FireworksWindow")) window->start();
    return 0;
}

// Takes the current fireworks window directly instead of going through `openWindowFor` as the
// start does. Without one, a stop simply does nothing.
int stopFireworks(NativeCall& call) {
    if (auto* window = call.context().windows.openWindows.current<FireworksWindow>()) window->stop();
    return 0;
}

constexpr Native kFireworksNatives[] = {{"StartFireworks", startFireworks}, {"StopFireworks", stopFireworks}};

}  // namespace

// The window type gets the context by reference, as the window draws its random numbers and posts
// its sounds through it.
void registerParticleNatives(lua_State* L, script::ScriptContext& context) {
    script::registerWindowType<FireworksWindow>(context, "FireworksWindow", std::ref(context));
    script::registerNatives(L, context, kFireworksNatives);
}

}  // namespace kestrel::game
