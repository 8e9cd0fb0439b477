/*
 * Supplies the one game module that stands for both editions of this game. Detection goes by the
 * game name in the settings, while `editionOf` tells the editions apart by a script found in the
 * asset tree, and `profileId` depends on that choice. Sound events are read from the assets with
 * the built-in table passed along as the second source.
 */
#include "games/orv3/module.h"

#include "assets/asset_store.h"
#include "audio/event_spec.h"
#include "audio/event_table.h"
#include "game/saved_player.h"
#include "games/main_game_module.h"
#include "games/orv3/audio_events.h"

namespace kestrel::games::orv3 {
namespace {

constexpr std::string_view kMainMenuEvent = "main_menu";

class Orv3Module final : public MainGameModule {
public:
    const script::GameInfo& info() const override { return info_; }

    // Exact match on the name; the assets play no part. `reason` is written on success and left
    // alone otherwise.
    bool detect(const assets::AssetStore& /*assets*/, std::string_view game, std::string& reason) const override {
        if (game != "orvanti3") return false;
        reason = "settings.xml game=orvanti3";
        return true;
    }

    // Follows the edition, unlike `info().id`, which is `kOrv3.gameId` for both.
    std::string profileId(const assets::AssetStore& assets) const override {
        return std::string(editionOf(assets).profileId);
    }

    std::unique_ptr<audio::EventTable> loadAudioEvents(const assets::AssetStore& assets) const override {
        return audio::loadEventSpecFile(assets, audio::builtinEventSpec());
    }
    // What the main menu posts as it opens, in the table that `loadAudioEvents` gives, read without logging.
    std::vector<audio::SoundFile> firstScreenMusic(const assets::AssetStore& assets) const override {
        // The table is read anew on each call and dropped on return, so the result must hold its
        // own `SoundFile`. No table, or no music for the event, gives an empty list.
        const std::unique_ptr<audio::EventTable> events =
            audio::readEventSpecFile(assets, audio::builtinEventSpec(), nullptr);
        const std::optional<audio::SoundFile> file = events ? events->musicFileOf(kMainMenuEvent) : std::nullopt;
        return file ? std::vector{*file} : std::vector<audio::SoundFile>{};
    }
    bool hasConstantTables() const override { return true; }
    // Called for its effect of having the table built; the returned reference is not needed.
    void buildConstantTables() const override { audio::builtinEventSpec(); }

    // `reason` is set just when the save is refused.
    bool refuseSave(std::string_view text, std::string& reason) const override {
        if (!game::isUninitialisedPlayer(text)) return false;
        reason = "Player was never initialised";
        return true;
    }

private:
    const script::GameInfo info_{
        .id = std::string(kOrv3.gameId),
        .title = "Orvanti3",
        .quitFunction = "AskQuit",
        .quitCall = "AskQuit()",
        .exitSaveLua = "if Player then Player:SaveGame() end",
        .displayTitle = "Orvanti",
        .pauseDialogOnFocusLoss = true,
        .busyGlobal = "gTravelActive",
        .quitActiveGlobal = "gQuitActive",
        .viewScripts = {{"ui/portview.lua", "ui/mapview.lua"}},
        .defaultLevels = {750, 650, 500},
        .typingSounds = {"sfx/sfx_typing_", 4, ".ogg?group=1000"},
        .cursorImage = "cursor/cursor",
        .mainScript = "ui/mainloop.lua",
        .stringTable = "strings.xml",
        .cursorHotX = 1,
        .cursorHotY = 1,
    };
};

}  // namespace

const script::GameModule& module() {
    // Built on the first call, and the language makes that initialisation thread-safe. Callers
    // share this one object.
    static const Orv3Module instance;
    return instance;
}

const Edition& editionOf(const assets::AssetStore& assets) {
    // Looked up on each call, not cached, so the answer follows the tree passed in.
    return assets.exists("community/account.lua") ? kOrv3Rekindled : kOrv3;
}

}  // namespace kestrel::games::orv3
