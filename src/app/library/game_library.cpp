/*
 * Keeps the player's games as key and value pairs in a preferences file. Loading fills the entries
 * in memory, the getters look them up, and both setters go through one routine that rewrites the
 * whole file. A listed folder may have changed since, so the functions at the end check the disk
 * again before they report a game as playable or add one.
 */
#include "app/library/game_library.h"

#include "app/folders.h"
#include "base/files.h"
#include "base/paths.h"

namespace kestrel::app {
namespace {

constexpr char kFixbugsKey[] = "fixbugs";
constexpr char kLastChoiceKey[] = "last";

std::string folderKey(const GameVariant& variant) {
    return "folder." + std::string(variant.variantId);
}

// Counts just a definite "not found". A path that cannot be examined, say for lack of permission,
// is not missing, so `load` goes on to read it and records a failure.
bool isMissing(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::status(hostPath(path), ignored).type() == std::filesystem::file_type::not_found;
}

/// The file system is asked, because only it knows whether case matters.
bool isListed(const std::string& listed, const std::string& assets) {
    // `equivalent` gives false for a listed folder that no longer exists, so its entry is then
    // replaced.
    std::error_code ignored;
    return listed == assets || std::filesystem::equivalent(hostPath(listed), hostPath(assets), ignored);
}

}  // namespace

std::string GameLibrary::defaultPath() {
    const std::string folder = defaultUserFolder("Quillory");
    return folder.empty() ? folder : utf8Path(hostPath(folder) / "games.cfg");
}

bool GameLibrary::load(std::string& message) {
    entries_.clear();
    loadError_.clear();
    if (path_.empty() || isMissing(path_)) return true;
    const std::optional<Bytes> text = readWholeFile(hostPath(path_));
    if (text) {
        sdk::parsePrefs(asText(*text), entries_);
    } else {
        message = loadError_ = "cannot read '" + path_ + "'";
    }
    return text.has_value();
}

bool GameLibrary::fixbugs() const {
    // An absent entry counts as on, and so does a value other than "0".
    return entry(kFixbugsKey) != "0";
}

const GameVariant* GameLibrary::lastChoice() const {
    return findVariant(entry(kLastChoiceKey));
}

std::string GameLibrary::folderOf(const GameVariant& variant) const {
    return entry(folderKey(variant));
}

bool GameLibrary::setLastChoice(const GameVariant& variant, std::string& error) {
    return store(kLastChoiceKey, variant.variantId, error);
}

bool GameLibrary::setFolder(const GameVariant& variant, const std::string& assets, std::string& error) {
    return store(folderKey(variant), assets, error);
}

std::string GameLibrary::entry(const std::string& key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? "" : found->second;
}

bool GameLibrary::store(const std::string& key, std::string_view value, std::string& error) {
    // After a failed `load` this refuses to write until a later `load` succeeds, or the file would
    // be replaced by an almost empty list.
    error = path_.empty() ? "there is no application-data folder" : loadError_;
    if (!error.empty()) return false;

    // The change is made on a copy, which becomes current once the file is written; a failed write
    // leaves `entries_` as it was.
    sdk::Prefs changed = entries_;
    changed[key] = value;
    // Added where it is absent, so that the file shows the player a line to edit; a "0" already
    // there stays.
    changed.try_emplace(kFixbugsKey, "1");
    if (!replaceFile(hostPath(path_), asBytes(sdk::serializePrefs(changed)))) {
        error = "cannot write '" + path_ + "'";
        return false;
    }
    entries_ = std::move(changed);
    return true;
}

GameLibrary loadGameLibrary() {
    GameLibrary library;
    std::string ignored;
    library.load(ignored);
    return library;
}

std::string playableFolder(const GameLibrary& library, const GameVariant& variant) {
    const std::string folder = library.folderOf(variant);
    return folder.empty() ? folder : checkGameFolder(folder, &variant).assets;
}

AddGameResult addGameFolder(GameLibrary& library, const std::string& folder, const GameVariant* wanted) {
    using Status = AddGameResult::Status;
    const FolderCheck check = checkGameFolder(folder, wanted);
    if (!check.variant) return {.error = check.problem};

    AddGameResult result{Status::kAlreadyListed, check.variant, check.assets};
    if (isListed(library.folderOf(*check.variant), check.assets)) return result;
    // When saving fails, the result still names the variant and its folder beside the error.
    result.status = library.setFolder(*check.variant, check.assets, result.error) ? Status::kAdded : Status::kNotSaved;
    return result;
}

}  // namespace kestrel::app
