#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/types.h"
#include "script/game_info.h"

struct lua_State;

namespace kestrel::assets {
class AssetStore;
}
namespace kestrel::audio {
class EventTable;
}
namespace kestrel::sdk {
struct SpriteScriptEnv;
}
namespace kestrel::ui {
class WindowManager;
}

namespace kestrel::script {

struct ScriptContext;

/// All that the engine does differently for one game. A module serves every run of the process, so it holds no state.
/// The operations that are not pure do nothing, or answer "none", unless they say otherwise.
class GameModule {
public:
    virtual ~GameModule() = default;

    virtual const GameInfo& info() const = 0;
    /// Whether the folder holds this game; if so it sets `reason`. `game` is that entry of `settings.xml`, or empty.
    virtual bool detect(const assets::AssetStore& assets, std::string_view game, std::string& reason) const = 0;
    /// The default name of the user folder: the title, unless overridden.
    virtual std::string profileId(const assets::AssetStore& assets) const;

    virtual std::unique_ptr<audio::EventTable> loadAudioEvents(const assets::AssetStore& assets) const;
    /// Pictures that windows of the engine's own load for the game's first screen, where no script names them.
    virtual std::vector<std::string> firstScreenPictures() const { return {}; }
    /// The music files that the first screen may start, most likely first, to be opened while the program starts.
    /// Any thread may call it.
    virtual std::vector<audio::SoundFile> firstScreenMusic(const assets::AssetStore& /*assets*/) const { return {}; }
    /// Whether the module keeps tables of its own that are built once for every run, on first use.
    virtual bool hasConstantTables() const { return false; }
    /// Builds those tables, so that a run need not wait for them. Any thread may call it, at any time.
    virtual void buildConstantTables() const {}
    /// What to decode ahead beyond the sounds of the event table.
    virtual std::vector<audio::SoundFile> prefetchSounds() const;
    /// Whether the sounds that the first screen's scripts name are decoded ahead, from the start of the run. Only
    /// for a game that decodes its music whole: another would decode tracks that it streams.
    virtual bool prefetchesNamedSounds() const { return false; }

    /// Installs a new `context.world`. Runs before the script host exists.
    virtual void createWorld(ScriptContext& context) const = 0;
    /// Runs before the script host starts.
    virtual void registerEngineWindows(ui::WindowManager& windows, ScriptContext& context,
                                       const sdk::SpriteScriptEnv& env) const;

    /// The script host's start calls these six in this order, with the engine's own natives in between. Whatever is
    /// registered later replaces what had the name before. Only `addLuaGlobals` comes after the prelude.
    virtual void registerUnimplementedNatives(lua_State* L, ScriptContext& context) const = 0;
    virtual void registerDateNatives(lua_State* L, ScriptContext& context) const;
    virtual void registerContentNatives(lua_State* L, ScriptContext& context) const;
    virtual void registerNatives(lua_State* L, ScriptContext& context) const = 0;
    virtual void declareWindowTypes(lua_State* L, ScriptContext& context) const = 0;
    virtual void addLuaGlobals(lua_State* L, ScriptContext& context) const;

    /// True, with `reason` set, keeps this text from replacing the player's save.
    virtual bool refuseSave(std::string_view text, std::string& reason) const;
    virtual void onEscape(ScriptContext& context) const;
    /// Appends the game's lines of the diagnostics report.
    virtual void describeStatus(ScriptContext& context, std::string& out) const;
};

}  // namespace kestrel::script
