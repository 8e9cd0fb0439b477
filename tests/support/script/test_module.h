#pragma once

#include <functional>
#include <string>
#include <vector>

#include "script/game_module.h"
#include "script/native_stub.h"

namespace kestrel::test {

/// A game that has nothing but the built-in widgets, and whatever a test sets here before the scripts start.
class TestModule : public script::GameModule {
public:
    using Step = std::function<void(lua_State* L, script::ScriptContext& context)>;

    const script::GameInfo& info() const override { return gameInfo; }
    bool detect(const assets::AssetStore& assets, std::string_view game, std::string& reason) const override;
    void createWorld(script::ScriptContext& context) const override;
    void registerUnimplementedNatives(lua_State* L, script::ScriptContext& context) const override;
    void registerNatives(lua_State* L, script::ScriptContext& context) const override;
    void declareWindowTypes(lua_State* L, script::ScriptContext& context) const override;
    bool refuseSave(std::string_view text, std::string& reason) const override;

    script::GameInfo gameInfo{.id = "test", .mainScript = "ui/mainloop.lua", .stringTable = "strings.xml"};
    std::vector<script::NativeStub> catalogue;
    /// Each gets its Lua constructor; a factory is for `registrars` to add.
    std::vector<std::string> windowTypes{"Window",     "Text",          "Bitmap",       "Button",    "Slider",
                                         "TextEdit",   "Rollover",      "Rectangle",    "HSQWindow", "TightText",
                                         "BitmapTint", "OptionsWindow", "CreditsWindow"};
    /// Sets `context.world`; without it there is no world.
    std::function<void(script::ScriptContext& context)> worldMaker;
    /// Run in order, where a game registers its own natives.
    std::vector<Step> registrars;
    /// Unless empty, the reason for which every save is refused.
    std::string saveRefusal;
};

}  // namespace kestrel::test
