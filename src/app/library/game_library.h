#pragma once

#include <string>

#include "app/library/folder_check.h"
#include "sdk/user/text_files.h"

namespace kestrel::app {

/// The player's games: a folder for each variant and the one chosen last. Entries it does not know are kept.
class GameLibrary {
public:
    /// `Quillory/games.cfg` in the application-data folder; empty when the system has none.
    static std::string defaultPath();

    /// Empty until it is loaded.
    explicit GameLibrary(std::string path = defaultPath()) : path_(std::move(path)) {}

    /// A missing file is an empty library. So is an unreadable one, but that one is never written over.
    bool load(std::string& message);

    /// Whether the engine repairs defects in the games' data. Only a player who edits the file turns it off.
    bool fixbugs() const;
    /// Null when there is none.
    const GameVariant* lastChoice() const;
    /// The assets folder, which may be gone by now; empty when there is none.
    std::string folderOf(const GameVariant& variant) const;

    /// Both write the file, and change nothing when that fails.
    [[nodiscard]] bool setLastChoice(const GameVariant& variant, std::string& error);
    [[nodiscard]] bool setFolder(const GameVariant& variant, const std::string& assets, std::string& error);

private:
    std::string entry(const std::string& key) const;
    bool store(const std::string& key, std::string_view value, std::string& error);

    std::string path_;
    sdk::Prefs entries_;
    std::string loadError_;
};

/// The player's own library, for a caller that can do nothing about a failure to read it.
GameLibrary loadGameLibrary();

/// The variant's assets folder if it is listed and playable now; else empty.
std::string playableFolder(const GameLibrary& library, const GameVariant& variant);

struct AddGameResult {
    enum class Status { kAdded, kAlreadyListed, kNoGame, kNotSaved };

    Status status = Status::kNoGame;
    /// These two are set unless there is no game.
    const GameVariant* variant = nullptr;
    std::string assets;
    std::string error;
};

/// Lists the game of an absolute folder, in place of another folder of its variant. With `wanted`, only that game.
AddGameResult addGameFolder(GameLibrary& library, const std::string& folder, const GameVariant* wanted = nullptr);

}  // namespace kestrel::app
