#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "assets/string_table.h"
#include "base/config.h"
#include "base/log.h"
#include "base/once.h"
#include "script/game_state.h"
#include "script/lua_value.h"
#include "script/stack_access.h"

namespace kestrel {
class RandomEngines;
}
namespace kestrel::sdk {
class UserStore;
}
namespace kestrel::ui {
class Window;
class WindowManager;
}  // namespace kestrel::ui

namespace kestrel::script {

class GameModule;
class NativeCall;
class ScriptHost;

/// Advanced once a frame by the script host.
struct ScriptClock {
    double nowMs = 0;
    std::int64_t frame = 0;
};

/// How often each missing native or service was called.
using UnimplementedCounts = std::map<std::string, int, std::less<>>;

/// How natives and game windows reach the services of a run. It owns none of those that it is constructed with.
struct ScriptContext {
    ScriptContext(LuaState& luaState, assets::AssetStore& assetStore, ui::WindowManager& windowManager,
                  ScriptClock& scriptClock, RandomEngines& engines, app::Config& configuration,
                  UnimplementedCounts& counts, app::Logger& logger);
    ~ScriptContext();
    ScriptContext(const ScriptContext&) = delete;
    ScriptContext& operator=(const ScriptContext&) = delete;

    LuaState& lua;
    assets::AssetStore& assets;
    ui::WindowManager& windows;
    ScriptClock& clock;
    RandomEngines& random;
    app::Config& config;
    UnimplementedCounts& unimplementedCounts;
    app::Logger& log;

    /// Destroyed before the other members.
    std::unique_ptr<GameState> world;
    /// These three may be null.
    ScriptHost* host = nullptr;
    const GameModule* module = nullptr;
    audio::Audio* audio = nullptr;

    /// The application's hooks, which may be empty. The first and the last tell whether they succeeded.
    std::function<bool()> toggleFullscreen;
    std::function<bool()> isFullscreen;
    std::function<bool(const std::string& image, int hotX, int hotY)> setCursor;

    assets::StringTable strings;
    /// A game was loaded or saved in this run for the current player, so there is something to save at its end.
    bool gameSaved = false;
    /// Made when the script host starts, unless it was set before.
    std::shared_ptr<sdk::UserStore> userStore;
    OncePerKey onceKeys;
    /// The real natives, by the names that they are registered under.
    std::map<std::string, int (*)(NativeCall&), std::less<>> nativeNames;

    /// Null when the world is of another class.
    template <typename World>
    World* worldAs() const {
        return dynamic_cast<World*>(world.get());
    }

    /// Empty for a key that is not set.
    std::string configValue(std::string_view key) const;
    /// Whether its value begins with a number other than 0.
    bool isEnabled(std::string_view key) const;
    void setFullscreenPref(bool on);
    /// After a change of the current player the game that the scripts hold is another player's, which the exit save
    /// must not write into this one's save: it waits until this player's game is loaded or saved.
    void forgetLoadedGame();
    void postSoundEvent(const std::string& name);
    /// Adds the rows of a workbook to `strings`. A malformed one is logged.
    void loadStrings(std::string_view path, assets::StringTarget target);

    /// Logs the line the first time that `key` is used in the run.
    void logOnce(std::string_view key, const std::string& line);
    /// Counts a call under `key`; the first one logs "[unimplemented] " and the text.
    void reportUnimplemented(std::string_view key, std::string_view text);
    /// Logs the error value on top of `L`, where it stays. The host, when there is one, counts it.
    void logLuaError(lua_State* L);

    /// The main thread.
    lua_State* luaThread() const;
    LuaValue global(std::string_view name) const;
    template <typename Value>
    void setGlobal(std::string_view name, const Value& value) {
        pushValue(luaThread(), value);
        popIntoGlobal(luaThread(), name);
    }

    /// Calls a `LuaValue` or a `LuaRef` at once and gives its first result; after an error, which it logs, nothing.
    /// The function cannot wait for a message, and it may destroy any window.
    template <typename Function, typename... Arguments>
    std::optional<LuaValue> call(const Function& function, const Arguments&... arguments) {
        lua_State* L = luaThread();
        pushValue(L, function);
        (pushValue(L, arguments), ...);
        return callPushed(sizeof...(arguments));
    }

    /// Runs a script file so that the windows it makes become children of `parent`. Errors are logged.
    /// `L` is the thread of the native that asks, or else the main one.
    void runScriptInWindow(lua_State* L, ui::Window& parent, std::string_view path);
    /// The same after destroying the children that `parent` has.
    void fillWindow(lua_State* L, ui::Window& parent, std::string_view path);

private:
    bool callAndLog(lua_State* L, int argumentCount, int resultCount);
    std::optional<LuaValue> callPushed(int argumentCount);
};

/// Leaves a key alone that the command line pinned.
void setConfigValue(app::Config& config, const std::string& key, const std::string& value);

/// Counts a call under `key`; true for the first one.
bool firstReport(UnimplementedCounts& counts, std::string_view key);

/// `randomInt` on the engine of the sprite scripts, and on that of the effects.
int randomIntSpriteStream(ScriptContext& context, int lo, int hi);
int randomIntEffectStream(ScriptContext& context, int lo, int hi);

}  // namespace kestrel::script
