#pragma once

#include "script/game_module.h"

namespace kestrel::games {

/// What the three main games have in common: the third game's natives, window types and world. The first and second
/// games call these operations first and then add their own.
class MainGameModule : public script::GameModule {
public:
    void createWorld(script::ScriptContext& context) const override;
    void registerEngineWindows(ui::WindowManager& windows, script::ScriptContext& context,
                               const sdk::SpriteScriptEnv& env) const override;
    void registerUnimplementedNatives(lua_State* L, script::ScriptContext& context) const override;
    void registerDateNatives(lua_State* L, script::ScriptContext& context) const override;
    void registerContentNatives(lua_State* L, script::ScriptContext& context) const override;
    void registerNatives(lua_State* L, script::ScriptContext& context) const override;
    void declareWindowTypes(lua_State* L, script::ScriptContext& context) const override;
    void describeStatus(script::ScriptContext& context, std::string& out) const override;

protected:
    /// The first and second games both call themselves "orvanti", so only a file of their own tells them apart.
    static bool detectByFile(const assets::AssetStore& assets, std::string_view game, std::string_view ownFile,
                             std::string& reason);
};

}  // namespace kestrel::games
