/*
 * Describes the first game to the engine: its title, scripts and dialogs, the file it is
 * recognised by, the sounds to load early, and the natives, window types and world that its
 * scripts work with. module() hands out the one shared instance. The methods are const and keep
 * nothing of a session in the module; what belongs to a running game goes into the ScriptContext
 * that they are given.
 */
#include "games/orv1/module.h"

#include "assets/asset_store.h"
#include "assets/named_files.h"
#include "base/text.h"
#include "games/editions.h"
#include "games/main_game_module.h"
#include "games/orv1/factory/factory_game.h"
#include "games/orv1/natives/natives.h"
#include "games/orv1/orv1_world.h"
#include "games/orv1/sound/music_queue.h"
#include "games/orv1/sound/sounds.h"
#include "games/orv1/window_types.h"
#include "script/script_context.h"

namespace kestrel::games::orv1 {
namespace {

class Orv1Module final : public MainGameModule {
public:
    const script::GameInfo& info() const override { return info_; }

    bool detect(const assets::AssetStore& assets, std::string_view game, std::string& reason) const override {
        return detectByFile(assets, game, "data/ports.lua", reason);
    }

    std::vector<audio::SoundFile> prefetchSounds() const override { return script::orv1SoundPreloads(); }

    // The first track that the first screen's scripts name is the one that its menu starts.
    std::vector<audio::SoundFile> firstScreenMusic(const assets::AssetStore& assets) const override {
        // Turns a string into a track's path, or into nothing when it does not end in .ogg or the
        // asset does not exist, so that other strings are passed over.
        const auto resolve = [&](std::string_view literal) -> std::optional<std::string> {
            std::string path = game::orv1::musicFilePath(literal);
            if (!endsWithIgnoreCase(literal, ".ogg") || !assets.exists(path)) return std::nullopt;
            return path;
        };
        std::vector<audio::SoundFile> tracks;
        // The limit of 1 keeps only the first match. The search starts from info_.mainScript, so a
        // change of that script can change which track is loaded early.
        for (std::string& path : assets::filesNamedBy(assets, info_.mainScript, resolve, 1)) {
            tracks.push_back({std::move(path)});
        }
        return tracks;
    }

    void createWorld(script::ScriptContext& context) const override {
        // Destroys the old world before the new one is built; the assignment alone would keep both
        // alive while the constructor works on the same context.
        context.world.reset();
        context.world = std::make_unique<game::orv1::Orv1World>(context);
    }

    void registerNatives(lua_State* L, script::ScriptContext& context) const override {
        MainGameModule::registerNatives(L, context);
        script::registerOrv1Natives(L, context);
    }

    void declareWindowTypes(lua_State* L, script::ScriptContext& context) const override {
        MainGameModule::declareWindowTypes(L, context);
        script::registerOrv1WindowTypes(L, context);
    }

    // Escape pauses the factory through the same call as a loss of focus, and does nothing here
    // when no factory is found.
    void onEscape(script::ScriptContext& context) const override {
        if (auto* factory = game::orv1::FactoryGame::find(context.windows)) factory->pauseOnFocusLoss();
    }

private:
    // The initialisers have to stay in the order in which GameInfo declares its fields, as C++
    // demands of designated ones.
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
    // Built on the first call and kept until the program ends, so references to it and to its
    // info() stay valid.
    static const Orv1Module instance;
    return instance;
}

}  // namespace kestrel::games::orv1
