#include "games/orv1/module.h"

#include "games/editions.h"
#include "games/main_game_module.h"
#include "games/orv1/catalogue.h"
#include "script/native.h"

namespace kestrel::games::orv1 {
namespace {

class Orv1Module final : public MainGameModule {
public:
    const script::GameInfo& info() const override { return info_; }

    bool detect(const assets::AssetStore& assets, std::string_view game, std::string& reason) const override {
        return detectByFile(assets, game, "data/ports.lua", reason);
    }

    void registerNatives(lua_State* L, script::ScriptContext& context) const override {
        MainGameModule::registerNatives(L, context);
        script::registerUnimplementedNatives(L, context, nativeCatalogue());
        script::registerNativeAliases(L, context, nativeAliases());
    }

private:
    const script::GameInfo info_{
        .id = std::string(kOrv1.gameId),
        .title = std::string(kOrv1.profileId),
        .quitFunction = "QuitGame",
        .quitCall = "QuitGame()",
        .quitDialogScript = "ui/yndialog.lua",
        .exitSaveLua = "if hsutil then hsutil.SaveGame() end",
        .displayTitle = "Orvanti",
        .windowOptions = {.siblingHitParentSpace = true,
                          .rolloverOffsetRight = true,
                          .rolloverAreasAndSound = true,
                          .keepLastOnLine = true},
        .viewScripts = {{"ui/portview.lua", "ui/map.lua"}},
        .defaultLevels = {750, 750, 750},
        .typingSounds = {"audio/sfx/typing_", 5, ".ogg"},
        .cursorImage = "cursor/cursor",
        .mainScript = "ui/mainloop.lua",
        .stringTable = "strings.xml",
        .cursorHotX = 1,
        .cursorHotY = 1,
    };
};

}  // namespace

const script::GameModule& module() {
    static const Orv1Module instance;
    return instance;
}

}  // namespace kestrel::games::orv1
