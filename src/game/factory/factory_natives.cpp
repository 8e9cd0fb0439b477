/*
 * Lets Lua scripts open and drive the factory windows. It registers the two window types and the
 * natives, and each native looks up the open factory and passes the call on, doing nothing when
 * there is none. Both window types also get a filler, through which a factory runs a script in its
 * panel.
 */
#include "game/factory/factory_natives.h"

#include "game/factory/chocolate_factory.h"
#include "game/factory/coffee_factory.h"
#include "game/native_target.h"
#include "game/window_types.h"

namespace kestrel::script {
namespace {

game::FactoryWindow* openFactory(NativeCall& call) {
    return game::openWindowFor<game::FactoryWindow>(call, "factory window");
}

int startGame(NativeCall& call) {
    if (auto* factory = openFactory(call)) factory->start(call.lua());
    return 0;
}

int pauseGame(NativeCall& call) {
    if (auto* factory = openFactory(call)) factory->pause(call.lua(), call.value(1).stringOrEmpty());
    return 0;
}

int resumeGame(NativeCall& call) {
    if (auto* factory = openFactory(call)) factory->resume(call.lua());
    return 0;
}

int getScore(NativeCall& call) {
    const auto* factory = openFactory(call);
    // Without a factory the script still gets a number, 0.
    return call.results(factory ? factory->score() : 0);
}

constexpr Native kFactoryNatives[] = {
    {"StartGame", startGame}, {"PauseGame", pauseGame}, {"ResumeGame", resumeGame}, {"GetScore", getScore}};

}  // namespace

void registerFactoryNatives(lua_State* L, ScriptContext& context) {
    registerWindowType<game::ChocolateFactory>(context, "ChocolateFactory", std::ref(context), makeFill(context));
    registerWindowType<game::CoffeeFactory>(context, "CoffeeFactory", std::ref(context), makeFill(context));
    registerNatives(L, context, kFactoryNatives);
}

game::FactoryWindow::PanelFiller makeFill(ScriptContext& context) {
    // The filler keeps a reference, so the context must outlive each window that holds one.
    return [&context](lua_State* L, ui::Window& panel, std::string_view scriptPath, const std::string* key) {
        // Set before the script runs, since that reads it. Without a key the global keeps its
        // earlier value.
        if (key) context.setGlobal("gPauseText", *key);
        context.fillWindow(L, panel, scriptPath);
    };
}

}  // namespace kestrel::script
