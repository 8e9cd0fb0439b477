#include "games/zephyr/module.h"

#include "assets/asset_store.h"
#include "games/editions.h"
#include "games/zephyr/catalogue.h"
#include "script/native.h"
#include "script/script_context.h"

namespace kestrel::games::zephyr {
namespace {

/// The spin-off's own world, natives and window types are not built yet: its catalogue's stubs answer the scripts.
class EmptyWorld final : public script::GameState {
public:
    void tick(double /*nowMs*/) override {}
    void setActive(bool /*active*/, double /*nowMs*/) override {}
    void updateAudio(audio::Audio& /*audio*/) override {}
};

class ZephyrModule final : public script::GameModule {
public:
    const script::GameInfo& info() const override { return info_; }

    bool detect(const assets::AssetStore& assets, std::string_view game, std::string& reason) const override {
        if (game == "zephyrshop") {
            reason = "settings.xml game=zephyrshop";
            return true;
        }
        if (game.empty() && assets.exists("scripts/mainloop.lua") && assets.exists("locations/defines.lua") &&
            assets.exists("values.xml")) {
            reason = "scripts/mainloop.lua, locations/defines.lua, values.xml";
            return true;
        }
        return false;
    }

    void createWorld(script::ScriptContext& context) const override { context.world = std::make_unique<EmptyWorld>(); }

    void registerUnimplementedNatives(lua_State* L, script::ScriptContext& context) const override {
        script::registerUnimplementedNatives(L, context, nativeCatalogue());
    }

    void registerNatives(lua_State* /*L*/, script::ScriptContext& /*context*/) const override {}
    void declareWindowTypes(lua_State* /*L*/, script::ScriptContext& /*context*/) const override {}

private:
    const script::GameInfo info_{
        .id = std::string(kZephyr.gameId),
        .title = std::string(kZephyr.profileId),
        .quitFunction = "AreQuitting",
        .quitCall = R"(if AreQuitting() then PostMessage(CreateNamedMessage(kQuitNow, "quit")) )"
                    R"(else table.insert(gCommandQueue, assert(loadfile("scripts/quitverify.lua"))) end)",
        .quitDialogScript = "scripts/quitverify.lua",
        .displayTitle = "The Zephyr Run",
        .defaultLevels = {750, 750, 750},
        .cursorImage = "cursor/chocolate_cursor_2",
        .mainScript = "scripts/mainloop.lua",
        .stringTable = "strings/en/strings.xml",
        .titleKey = "app_title",
        .squaredVolumeCurve = true,
    };
};

}  // namespace

const script::GameModule& module() {
    static const ZephyrModule instance;
    return instance;
}

}  // namespace kestrel::games::zephyr
