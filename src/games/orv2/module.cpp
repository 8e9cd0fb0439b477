/*
 * Describes the second game to the engine: how to recognise its files, what to load early, which
 * world to create and which script functions to add. One constant object answers these questions,
 * and where it extends a base method it calls the base first. Its settings sit in a single
 * structure that is filled once and handed out by reference. The music list is built from the same
 * path function that the music director uses, so both name the same files.
 */
#include "games/orv2/module.h"

#include <iterator>

#include "games/editions.h"
#include "games/main_game_module.h"
#include "games/orv2/main_menu.h"
#include "games/orv2/music_director.h"
#include "games/orv2/orv2_world.h"
#include "games/orv2/registrars.h"
#include "script/script_context.h"

namespace kestrel::games::orv2 {
namespace {

// Each name is the middle of a file path: "farm" becomes "sfx/farm_loop.ogg" in prefetchSounds. A
// new place needs a sound file with a matching name.
constexpr const char* kAmbiencePlaces[] = {"chocolate_shop", "farm",   "marketplace", "metropolitan", "other",
                                           "port",           "remote", "saloon",      "seaside",      "village"};

class Orv2Module final : public MainGameModule {
public:
    const script::GameInfo& info() const override { return info_; }

    bool detect(const assets::AssetStore& assets, std::string_view game, std::string& reason) const override {
        return detectByFile(assets, game, "ui/uihelp.lua", reason);
    }

    std::vector<std::string> firstScreenPictures() const override {
        return {std::begin(game::orv2::kBackdropPictures), std::end(game::orv2::kBackdropPictures)};
    }

    // The first screen asks for the rotation, which may pick any of its tracks.
    std::vector<audio::SoundFile> firstScreenMusic(const assets::AssetStore& /*assets*/) const override {
        std::vector<audio::SoundFile> tracks;
        tracks.reserve(game::orv2::kGameplayTracks);
        // Indices 0 to 2 give "music/gameplay1.ogg" to "music/gameplay3.ogg".
        for (int index = 0; index < game::orv2::kGameplayTracks; ++index) {
            tracks.push_back({game::orv2::gameplayTrackPath(index)});
        }
        return tracks;
    }

    std::vector<audio::SoundFile> prefetchSounds() const override {
        std::vector<audio::SoundFile> sounds;
        for (const std::string place : kAmbiencePlaces) sounds.push_back({"sfx/" + place + "_loop.ogg"});
        return sounds;
    }

    void createWorld(script::ScriptContext& context) const override {
        // The assignment replaces the world the context held before, so pointers to that one must
        // not be kept across this call.
        context.world = std::make_unique<game::orv2::Orv2World>(context);
    }

    void registerNatives(lua_State* L, script::ScriptContext& context) const override {
        MainGameModule::registerNatives(L, context);
        script::registerOrv2Natives(L, context);
    }

    void declareWindowTypes(lua_State* L, script::ScriptContext& context) const override {
        MainGameModule::declareWindowTypes(L, context);
        script::declareOrv2WindowTypes(L, context);
    }

    void addLuaGlobals(lua_State* L, script::ScriptContext& /*context*/) const override {
        script::setOrv2ScreenGlobals(L);
    }

private:
    // Designated initialisers must follow the order in which GameInfo declares its members, so a
    // new entry has to go in its proper place. The function named in quitFunction is also written
    // out as a call in quitCall, so the two must change together.
    const script::GameInfo info_{
        .id = std::string(kOrv2.gameId),
        .title = std::string(kOrv2.profileId),
        .quitFunction = "QuitGame",
        .quitCall = "QuitGame()",
        .quitDialogScript = "ui/yndialog.lua",
        .exitSaveLua = "if gSim then gSim:SaveGame() end",
        .displayTitle = "Orvanti 2",
        .versionFromGameTitle = true,
        .windowOptions = {.siblingHitParentSpace = true,
                          .spriteHitAlpha = 192,
                          .popupStepFade = true,
                          .rolloverOffsetRight = true,
                          .rolloverAreasAndSound = true,
                          .cancelByLabel = true},
        .busyGlobal = "gTravelActive",
        .quitActiveGlobal = "gQuitActive",
        .viewScripts = {{"ui/portview.lua", "ui/mapview.lua"}},
        .defaultLevels = {750, 750, 750},
        .cursorImage = "image/cursor",
        .mainScript = "ui/mainloop.lua",
        .stringTable = "strings.xml",
        .cursorHotX = 1,
        .cursorHotY = 1,
    };
};

}  // namespace

const script::GameModule& module() {
    // Built on the first call and kept until the program ends, so references to the module and its
    // info stay valid.
    static const Orv2Module instance;
    return instance;
}

}  // namespace kestrel::games::orv2
