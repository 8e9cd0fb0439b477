/*
 * Brings a game's scripts up in a fixed order: natives, prelude and host chunks, settings, string
 * table, globals, and then the main script, whose returned function becomes the Main coroutine.
 * Later steps use what earlier ones set up; the version string, for one, may need both settings
 * and strings. A missing module, a failing chunk or a main script that cannot be loaded is logged
 * and ends the boot.
 */
#include <utility>

#include "assets/settings.h"
#include "lua/helpers.h"
#include "script/game_module.h"
#include "script/loader.h"
#include "script/message_userdata.h"
#include "script/native.h"
#include "script/natives/natives.h"
#include "script/script_host.h"

namespace kestrel::script {

extern const std::string_view kPreludeChunk;
extern const std::string_view kHostChunk;

namespace {

constexpr std::pair<std::string_view, int> kScreenGlobals[] = {
    {"kScreenWidth", 800}, {"kScreenHeight", 600}, {"kGameWidth", 800}, {"kGameHeight", 600}, {"kGameScale", 1},
};

void reportBootFailure(ScriptContext& context, std::string_view chunkName, std::string_view error) {
    context.log.log("[engine-error] " + std::string(chunkName) + ": " + std::string(error));
}

bool runEmbeddedChunk(ScriptContext& context, std::string_view text, std::string_view name) {
    const std::optional<std::string> error = runChunk(context.luaThread(), text, name);
    if (error) reportBootFailure(context, name, *error);
    return !error;
}

// Lua code that yields through the `coroutine` table now reaches `yieldMain`, which records the
// kind of yield. The stock function would leave `yieldKind_` unset, and `resumeMain` would take
// the pause for Main's return.
void replaceCoroutineYield(ScriptContext& context, NativeFunction yield) {
    lua_State* L = context.luaThread();
    const StackGuard guard(L);
    pushNative(L, context, {"coroutine.yield", yield});
    context.global("coroutine").set("yield", LuaValue(context.lua, L, -1));
}

void applySettings(ScriptContext& context) {
    for (const auto& [key, value] : assets::loadSettings(context.assets)) setConfigValue(context.config, key, value);
    // There is no score server.
    setConfigValue(context.config, "hiscorelocal", "1");
}

// A version of 1.2 gives "ver 1.2". An empty one gives the `gametitle` string if the module asks
// for that, and otherwise "ver " with nothing after it.
std::string versionString(const ScriptContext& context) {
    const std::string version = context.configValue("version");
    if (version.empty() && context.module->info().versionFromGameTitle) return context.strings.format("gametitle");
    return "ver " + version;
}

void defineGlobals(ScriptContext& context) {
    for (const auto& [name, value] : kScreenGlobals) context.setGlobal(name, value);
    context.module->addLuaGlobals(context.luaThread(), context);
    context.setGlobal("gVersionString", versionString(context));
}

}  // namespace

bool ScriptHost::start() {
    if (!context_.module) {
        context_.log.log("[engine-error] no game module");
        return false;
    }
    registerAllNatives();
    if (!runEmbeddedChunk(context_, kPreludeChunk, "prelude.lua")) return false;
    if (!runEmbeddedChunk(context_, kHostChunk, "host.lua")) return false;
    applySettings(context_);
    context_.loadStrings(context_.module->info().stringTable, assets::StringTarget::kGame);
    defineGlobals(context_);
    return runMainScript();
}

// Where two of these groups set the same name, the later call decides which function it ends up
// with, so the order matters.
void ScriptHost::registerAllNatives() {
    lua_State* L = context_.luaThread();
    const GameModule& game = *context_.module;
    game.registerUnimplementedNatives(L, context_);
    registerLoaderNatives(L, context_);
    replaceCoroutineYield(context_, yieldMain);
    registerLogNatives(L, context_);
    registerMessageType(L);
    registerBasicNatives(L, context_);
    game.registerDateNatives(L, context_);
    registerWindowNatives(L, context_);
    registerConfigNatives(L, context_);
    game.registerContentNatives(L, context_);
    registerTextNatives(L, context_);
    registerUserNatives(L, context_);
    registerSoundEventNative(L, context_);
    game.registerNatives(L, context_);
    registerNative(L, context_, "HandleGetMessage", handleGetMessage);
    registerNative(L, context_, "_CommandThread", commandThread);
    registerNative(L, context_, "_CommandFailed", commandFailed);
    game.declareWindowTypes(L, context_);
}

bool ScriptHost::runMainScript() {
    lua_State* L = context_.luaThread();
    const StackGuard guard(L);
    const std::string& path = context_.module->info().mainScript;
    if (loadAssetScript(L, context_, path) != 0) {
        reportBootFailure(context_, path, toStringView(L, -1));
        return false;
    }
    // One result is asked for, so a script that returns nothing leaves nil here and ends in the
    // branch for a missing function.
    if (lua_pcall(L, 0, 1, 0) != 0) {
        logLuaError(L);
        endMain();
    } else if (!lua_isfunction(L, -1)) {
        context_.log.log("[script] " + path + " did not return a function; no Main to run");
        endMain();
    } else {
        startMain();
    }
    return true;
}

void ScriptHost::startMain() {
    lua_State* L = context_.luaThread();
    mainThread_ = lua_newthread(L);
    // Taken before the thread is popped, because a thread that nothing refers to can be collected.
    main_ = LuaRef(context_.lua, L, -1);
    lua_pop(L, 1);
    // Moves the main script's function to the new thread, where `lua_resume` expects it beneath
    // the arguments.
    lua_xmove(L, mainThread_, 1);
    resumeMain(0);
}

}  // namespace kestrel::script
