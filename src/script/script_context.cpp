/*
 * Joins the services that the natives share, and runs Lua code on their behalf with errors sent to
 * the log. The context holds references to the Lua state, assets, windows and log, while audio,
 * host and user store may be absent and are tested before use. Script calls pass through
 * `callAndLog`, so a failing script gives a log line and a false result. Repeated reports are held
 * back by key, through `onceKeys` or the counts of unimplemented features.
 */
#include "script/script_context.h"

#include "audio/audio.h"
#include "base/numbers.h"
#include "base/random.h"
#include "base/text.h"
#include "lua/helpers.h"
#include "lua/lua_state.h"
#include "script/script_host.h"
#include "sdk/user/user_store.h"
#include "ui/window_manager.h"

namespace kestrel::script {

ScriptContext::ScriptContext(LuaState& luaState, assets::AssetStore& assetStore, ui::WindowManager& windowManager,
                             ScriptClock& scriptClock, RandomEngines& engines, app::Config& configuration,
                             UnimplementedCounts& counts, app::Logger& logger)
    : lua(luaState),
      assets(assetStore),
      windows(windowManager),
      clock(scriptClock),
      random(engines),
      config(configuration),
      unimplementedCounts(counts),
      log(logger) {}

ScriptContext::~ScriptContext() {
    // The destructor's body runs before the members are destroyed, so the world goes while the
    // rest of the context can still be used.
    world.reset();
}

std::string ScriptContext::configValue(std::string_view key) const {
    const auto found = config.values.find(key);
    // A missing key and an empty value look the same to the caller.
    return found == config.values.end() ? std::string() : found->second;
}

bool ScriptContext::isEnabled(std::string_view key) const {
    // The number counts and not the text, so "2" enables just as "1" does.
    return leadingInteger(configValue(key)) != 0;
}

void ScriptContext::setFullscreenPref(bool on) {
    if (userStore) userStore->setGlobalPref("fullscreen", on ? "1" : "0");
}

void ScriptContext::forgetLoadedGame() {
    // Without a loaded or saved game there is nothing to forget, and repeated changes of player
    // log nothing more.
    if (!gameSaved) return;
    gameSaved = false;
    log.log("[save] the current player changed: the exit save waits until this player's game is loaded or saved");
}

void ScriptContext::postSoundEvent(const std::string& name) {
    // Without an audio service the event is counted as unimplemented, under a key of its own for
    // each event name.
    if (audio) return audio->postEvent(name);
    reportUnimplemented("SoundEvent." + name, "SoundEvent " + name + " (no audio service)");
}

void ScriptContext::loadStrings(std::string_view path, assets::StringTarget target) {
    std::vector<std::string> errors;
    assets::loadStringTable(strings, assets, path, target, &errors);
    // Errors are gathered during the load and logged afterwards; they don't reach the caller.
    for (const std::string& error : errors) log.log("[content] " + error);
}

void ScriptContext::logOnce(std::string_view key, const std::string& line) {
    if (onceKeys.first(key)) log.log(line);
}

void ScriptContext::reportUnimplemented(std::string_view key, std::string_view text) {
    // Later reports under the same key still raise its count, although they log nothing.
    if (firstReport(unimplementedCounts, key)) log.log("[unimplemented] " + std::string(text));
}

void ScriptContext::logLuaError(lua_State* L) {
    // The host's handler goes first. The fallback builds a handler on the log and calls it at once
    // on the same state.
    if (host) return host->logLuaError(L);
    logErrorsTo(log)(L);
}

lua_State* ScriptContext::luaThread() const {
    return lua.L;
}

LuaValue ScriptContext::global(std::string_view name) const {
    // The guard restores the stack on return, after the result has been built from the top entry,
    // so the lookup leaves nothing behind.
    const StackGuard guard(lua.L);
    pushGlobal(lua.L, name);
    return {lua, lua.L, -1};
}

void ScriptContext::runScriptInWindow(lua_State* L, ui::Window& parent, std::string_view path) {
    // For as long as the script runs, the windows it creates go into this parent. The guard ends
    // that on return, also after a script error.
    const ui::CreationParentGuard creationParent(parent);
    // Lua expects the function below its arguments, so it is pushed first. It is looked up by name
    // on each call, so whatever the global holds at that moment is run.
    pushGlobal(L, "dofile");
    pushString(L, path);
    callAndLog(L, 1, 0);
}

void ScriptContext::fillWindow(lua_State* L, ui::Window& parent, std::string_view path) {
    // Before the script, since afterwards this would destroy the new children as well.
    windows.destroyChildren(parent);
    runScriptInWindow(L, parent, path);
}

bool ScriptContext::callAndLog(lua_State* L, int argumentCount, int resultCount) {
    // Errors are logged from the state that failed, which the callback receives, and the result is
    // false.
    return protectedCall(L, argumentCount, resultCount, [this](lua_State* failed) { logLuaError(failed); });
}

// The caller has pushed the function and its arguments on the main state, in that order. No value
// means that the call failed, while a script that returns nothing gives a nil value.
std::optional<LuaValue> ScriptContext::callPushed(int argumentCount) {
    if (!callAndLog(lua.L, argumentCount, 1)) return std::nullopt;
    LuaValue result(lua, lua.L, -1);
    // Popped after `result` has taken hold of the value, so the stack is left without the
    // function, its arguments or the result.
    lua_pop(lua.L, 1);
    return result;
}

void setConfigValue(app::Config& config, const std::string& key, const std::string& value) {
    // A pinned key keeps its value, and the attempt to change it is dropped silently.
    if (!config.pinned.contains(key)) config.values[key] = value;
}

bool firstReport(UnimplementedCounts& counts, std::string_view key) {
    // A new key starts at 0, so the first report makes it 1 and returns true, and the second makes
    // it 2 and returns false. Saturating keeps a full counter at its maximum, so it can't wrap
    // round and come to 1 again.
    int& count = counts[std::string(key)];
    count = saturatingAdd(count, 1);
    return count == 1;
}

// Differs from `randomIntEffectStream` just in the engine it draws from. Using the wrong one would
// advance the other sequence and change its later numbers.
int randomIntSpriteStream(ScriptContext& context, int lo, int hi) {
    return randomInt(context.random.sprites(), lo, hi);
}

int randomIntEffectStream(ScriptContext& context, int lo, int hi) {
    return randomInt(context.random.effects(), lo, hi);
}

}  // namespace kestrel::script
