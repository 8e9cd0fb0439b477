#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

#include "assets/asset_path.h"
#include "base/files.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/paths.h"
#include "base/text.h"
#include "sdk/user/folder_game.h"
#include "sdk/user/user_folder_layout.h"
#include "sdk/user/user_names.h"
#include "sdk/user/user_store.h"

namespace kestrel::sdk {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUsersHeader = "kestrel3-users 1";
constexpr std::string_view kCurrentPrefix = "current ";
constexpr std::string_view kSaveExtension = ".kestrel3";

using Folders = std::set<std::string, std::less<>>;

fs::path join(const std::string& root, std::string_view name) {
    return hostPath(root) / hostPath(name);
}

bool isInsideFolder(std::string_view name) {
    return !name.empty() && assets::staysInsideFolder(name);
}

bool isEmptyFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error) && fs::file_size(path, error) == 0;
}

/// The folders inside `profiles` that no id of `ids`, keyed by their lower case, names, and that no deletion marked:
/// ids that differ in case name one folder only where the system ignores case.
Folders unlistedFolders(const fs::path& profiles, const std::unordered_multimap<std::string, std::string>& ids) {
    Folders names;
    std::error_code error;
    for (fs::directory_iterator entry(profiles, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code ignored;
        std::string name = utf8Path(entry->path().filename());
        const auto [first, last] = ids.equal_range(asciiLower(name));
        const bool isListed = std::any_of(first, last, [&](const auto& id) {
            std::error_code unknown;
            return id.second == name || fs::equivalent(entry->path(), profiles / hostPath(id.second), unknown);
        });
        const bool isDeleted = fs::exists(entry->path() / hostPath(kDeletedMark), ignored);
        if (!isListed && !isDeleted && entry->is_directory(ignored) && !isLink(*entry)) names.insert(std::move(name));
    }
    return names;
}

/// The one folder of `folders` that `makeProfileId` could have made from the name.
std::optional<Folders::const_iterator> onlyFolderMadeFrom(std::string_view name, const Folders& folders) {
    const std::string base = sanitizeProfileName(name);
    const std::string numbered = base + '-';
    std::optional<Folders::const_iterator> found;
    const auto take = [&found](Folders::const_iterator folder) {
        const bool isFirst = !found;
        found = folder;
        return isFirst;
    };
    if (const auto plain = folders.find(base); plain != folders.end()) take(plain);
    for (auto folder = folders.lower_bound(numbered); folder != folders.end() && folder->starts_with(numbered);
         ++folder) {
        const std::string_view suffix = std::string_view(*folder).substr(numbered.size());
        if (!suffix.empty() && std::ranges::all_of(suffix, isAsciiDigit) && !take(folder)) return std::nullopt;
    }
    return found;
}

std::string keptCopyName(std::string_view name, int copy) {
    return std::string(name) + (copy == 1 ? "" : '.' + std::to_string(copy)) + ".bad";
}

bool differInOneByte(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    std::size_t differences = 0;
    for (std::size_t i = 0; i < a.size(); ++i) differences += a[i] != b[i] ? 1 : 0;
    return differences == 1;
}

}  // namespace

void UserStore::load() {
    loadOrProtect(kGlobalPrefsFile, [&](std::string_view text) {
        return parseWrittenPrefs(text, globalPrefs_) ? Reading::kRead : Reading::kDamaged;
    });
    loadOrProtect(kHiscoreFile,
                  [&](std::string_view text) { return hiscores_.parse(text) ? Reading::kRead : Reading::kRefused; });
    loadUsers();
    rehomedSuffixes_.clear();
}

void UserStore::loadOrProtect(std::string_view name, const std::function<Reading(std::string_view)>& parse) {
    std::optional<std::string> text = readFile(name);
    const Reading reading = text ? parse(*text) : Reading::kRefused;
    protect(name, reading, std::move(text));
}

void UserStore::protect(std::string_view name, Reading reading, std::optional<std::string> text) {
    if (reading == Reading::kRead) return;
    // Nothing is there to keep.
    if (reading == Reading::kRefused && (text ? text->empty() : !hasFile(name) || isEmptyFile(join(root_, name)))) {
        return;
    }
    refusedFiles_.insert_or_assign(std::string(name), Refusal{reading == Reading::kDamaged, std::move(text)});
}

void UserStore::loadUsers() {
    std::optional<std::string> text = readFile(kUsersFile);
    Reading reading = text ? parseUsers(*text) : Reading::kRefused;
    // An empty list beside players' folders lost every player.
    if (reading != Reading::kRead && hasFile(kUsersFile) && relistUnlistedFolders() && text && text->empty()) {
        reading = Reading::kDamaged;
    }
    protect(kUsersFile, reading, std::move(text));
    for (const UserProfile& player : players_) unmarkDeleted(player.id);
}

UserStore::Reading UserStore::parseUsers(std::string_view text) {
    const WrittenLines written = splitWrittenLines(text);
    const std::vector<std::string>& lines = written.lines;
    if (lines.empty() || lines[0] != kUsersHeader) return Reading::kRefused;
    // The writers always write the current index, so a list without it was cut short.
    if (lines.size() < 2 || !lines[1].starts_with(kCurrentPrefix)) return Reading::kDamaged;

    // A line that a byte made into two has a part without a tab, and two that a byte made into one have two tabs.
    // Either moves the players after it, so the current index holds only for the players before. A cut last line holds
    // nobody, as its id or its name may be short.
    std::optional<int> shifted;
    bool damaged = written.cutLine.has_value();
    std::vector<ListedPlayer> listed;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const bool isWhole = isWrittenLine(line, '\t');
        damaged = damaged || !isWhole;
        if (!shifted && std::ranges::count(line, '\t') != 1) shifted = userCount();
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        std::string id = line.substr(0, tab);
        std::string name = percentUnescape(line.substr(tab + 1));
        // What is left of a name that damage made invalid says less than the folder's name, which was made from it.
        if (!isWhole && !isValidUserName(name)) name = id;
        listed.push_back({id, !isWhole});
        loadPlayer(std::move(id), std::move(name));
    }
    const std::optional<int> stored = parseNumber<int>(std::string_view(lines[1]).substr(kCurrentPrefix.size()));
    const bool isValid = stored && *stored >= kNoUser && *stored < userCount();
    if (isValid && *stored < shifted.value_or(userCount())) current_ = *stored;
    const bool foundLostFolders = findLostFolders(listed);
    return damaged || !isValid || foundLostFolders ? Reading::kDamaged : Reading::kRead;
}

void UserStore::loadPlayer(std::string id, std::string name) {
    if (!isSafeProfileId(id)) {
        const std::string safeId = rehome(name);
        app::logError("[users] unsafe profile folder '%s' for user '%s'; re-homed to '%s'\n", id.c_str(), name.c_str(),
                      safeId.c_str());
        id = safeId;
    } else if (isTakenByEarlierPlayer(id)) {
        // The earlier player keeps the folder, so no saves move; the later one starts afresh.
        const std::string safeId = rehome(name);
        app::logError("[users] profile folder '%s' of user '%s' belongs to an earlier user; re-homed to '%s'\n",
                      id.c_str(), name.c_str(), safeId.c_str());
        id = safeId;
    }
    UserProfile player{std::move(id), std::move(name)};
    loadPrefs(player);
    addPlayer(std::move(player));
}

void UserStore::loadPrefs(UserProfile& player) {
    loadOrProtect(profilePrefsFile(player.id), [&player](std::string_view text) {
        return parseWrittenPrefs(text, player.prefs) ? Reading::kRead : Reading::kDamaged;
    });
}

// Ids that differ only in case name one folder where case is ignored, and two where it is not. A folder of that
// other spelling that exists and is not the earlier player's own is kept, as it holds this player's saves.
bool UserStore::isTakenByEarlierPlayer(std::string_view id) const {
    const auto [first, last] = idsByLowerCase_.equal_range(asciiLower(id));
    if (first == last) return false;
    const fs::path folder = join(root_, profileFolder(id));
    return std::any_of(first, last, [&](const auto& earlier) {
        if (earlier.second == id) return true;
        std::error_code error;
        return !fs::exists(folder, error) || fs::equivalent(folder, join(root_, profileFolder(earlier.second)), error);
    });
}

std::string UserStore::rehome(std::string_view name) {
    // Loading frees no id, so the search for a name goes on where it stopped the last time.
    const std::string base = sanitizeProfileName(name);
    std::string id = freeProfileId(base, rehomedSuffixes_.try_emplace(base, 1).first->second);
    unrecordedFolders_.push_back(profileFolder(id) + '/');
    return id;
}

// A byte that damage changed in an id names a folder that is not there, and leaves the player's own to nobody. A player
// whose folder is missing takes the one folder that no player lists and that its name would have been given, when its
// line was damaged or its id is that folder's name with one byte changed. A folder that nobody lists was otherwise left
// by a deletion that stopped half way, and belongs to nobody: the mark of the deletion says so where it could be made.
bool UserStore::findLostFolders(const std::vector<ListedPlayer>& listed) {
    std::optional<Folders> unlisted;
    bool found = false;
    for (std::size_t index = 0; index < players_.size(); ++index) {
        UserProfile& player = players_[index];
        if (presenceOf(profileFolder(player.id)) != Presence::kMissing) continue;
        if (!unlisted) unlisted = unlistedFolders(join(root_, kProfilesFolder), idsByLowerCase_);
        const auto lost = onlyFolderMadeFrom(player.name, *unlisted);
        if (!lost || (!listed[index].damaged && !differInOneByte(**lost, listed[index].id))) continue;
        app::logError("[users] profile folder '%s' of user '%s' is missing; took '%s', which no user listed\n",
                      player.id.c_str(), player.name.c_str(), (*lost)->c_str());
        forgetId(player.id);
        player.id = **lost;
        unlisted->erase(*lost);
        idsByLowerCase_.emplace(asciiLower(player.id), player.id);
        loadPrefs(player);
        unrecordedFolders_.push_back(profileFolder(player.id) + '/');
        found = true;
    }
    return found;
}

// The list lost players whose folders, with the saves in them, are still there: each comes back under its folder's
// name. A folder that a deletion marked belongs to nobody.
bool UserStore::relistUnlistedFolders() {
    bool relisted = false;
    for (const std::string& id : unlistedFolders(join(root_, kProfilesFolder), idsByLowerCase_)) {
        if (!isSafeProfileId(id) || !isValidUserName(id) || idsByLowerCase_.contains(asciiLower(id))) continue;
        app::logError("[users] profile folder '%s' is listed by no user; listed again as '%s'\n", id.c_str(),
                      id.c_str());
        UserProfile player{id, id};
        loadPrefs(player);
        addPlayer(std::move(player));
        relisted = true;
    }
    return relisted;
}

// The list names the player, so a deletion that marked the folder stopped before it took the player off the list.
void UserStore::unmarkDeleted(const std::string& id) {
    std::error_code ignored;
    fs::remove(join(root_, profileDeletedMark(id)), ignored);
}

bool UserStore::saveUsers() {
    std::string text = std::string(kUsersHeader) + '\n' + std::string(kCurrentPrefix) + std::to_string(current_) + '\n';
    for (const UserProfile& player : players_) text += player.id + '\t' + percentEscape(player.name) + '\n';
    if (!writeFile(kUsersFile, text)) return false;
    unrecordedFolders_.clear();
    return true;
}

bool UserStore::writeProfilePrefs(const UserProfile& player) {
    return writeFile(profilePrefsFile(player.id), serializePrefs(player.prefs));
}

void UserStore::markDeleted(const std::string& id) {
    // A player who never wrote a file has no folder to mark, and gets none made only to be removed.
    if (presenceOf(profileFolder(id)) != Presence::kPresent) return;
    if (!replaceFile(join(root_, profileDeletedMark(id)), {})) {
        app::logError("[users] cannot mark '%s' as deleted\n", profileFolder(id).c_str());
    }
}

void UserStore::removeProfileFolder(const std::string& id) {
    if (!root_.empty()) removeTree(join(root_, profileFolder(id)));
}

std::optional<std::string> UserStore::readFile(std::string_view name) const {
    if (root_.empty() || !isInsideFolder(name)) return std::nullopt;
    const std::optional<Bytes> bytes = readWholeFile(join(root_, name));
    if (!bytes) return std::nullopt;
    return std::string(asText(*bytes));
}

bool UserStore::hasFile(std::string_view name) const {
    return presenceOf(name) != Presence::kMissing;
}

UserStore::Presence UserStore::presenceOf(std::string_view name) const {
    if (root_.empty() || !isInsideFolder(name)) return Presence::kMissing;
    std::error_code ignored;
    const fs::file_status status = fs::symlink_status(join(root_, name), ignored);
    if (!fs::status_known(status)) return Presence::kUnknown;
    return fs::exists(status) ? Presence::kPresent : Presence::kMissing;
}

bool UserStore::writeFileAtomic(std::string_view name, ByteView bytes) {
    if (root_.empty()) return true;
    if (!isInsideFolder(name)) return false;
    recordGame();
    return keepRefusedFile(name) && recordRehomedFolder(name) && replaceFile(join(root_, name), bytes);
}

// A record that could not be written leaves the folder to the next game that writes into it, which is no worse than a
// folder of an older engine: the write itself goes on.
void UserStore::recordGame() {
    if (game_.empty()) return;
    const std::string game = std::exchange(game_, {});
    if (readFolderGame(root_)) return;
    if (!writeFolderGame(root_, game)) app::logError("[users] cannot write '%s'\n", std::string(kGameFile).c_str());
}

bool UserStore::keepRefusedFile(std::string_view name) {
    const auto refused = refusedFiles_.find(name);
    if (refused == refusedFiles_.end()) return true;
    const auto& [damaged, text] = refused->second;
    std::optional<std::string> keptName;
    if (text) {
        // A copy, so that the file itself stays until its new content replaces it.
        keptName = keepCopy(name, *text);
    } else if (hasFile(name)) {
        // Renamed, as what could not be read cannot be copied either.
        keptName = moveAside(name);
    } else {
        refusedFiles_.erase(refused);
        return true;
    }
    if (!keptName) return false;
    app::logError(
        damaged ? "[users] '%s' is damaged; kept as '%s'\n" : "[users] '%s' could not be loaded; kept as '%s'\n",
        refused->first.c_str(), keptName->c_str());
    refusedFiles_.erase(refused);
    return true;
}

// An earlier copy may hold what an earlier damage left, so a copy only takes a name that holds nothing or the same.
std::optional<std::string> UserStore::keepCopy(std::string_view name, std::string_view text) {
    if (root_.empty()) return keptCopyName(name, 1);
    if (!isInsideFolder(name)) return std::nullopt;
    for (int copy = 1; copy <= kMostCopies; ++copy) {
        std::string copyName = keptCopyName(name, copy);
        const Presence presence = presenceOf(copyName);
        if (presence == Presence::kPresent && readFile(copyName) == text) return copyName;
        if (presence != Presence::kMissing) continue;
        if (!replaceFile(join(root_, copyName), asBytes(text))) return std::nullopt;
        return copyName;
    }
    return std::nullopt;
}

std::optional<std::string> UserStore::moveAside(std::string_view name) {
    for (int copy = 1; copy <= kMostCopies; ++copy) {
        std::string copyName = keptCopyName(name, copy);
        if (presenceOf(copyName) != Presence::kMissing) continue;
        std::error_code error;
        fs::rename(join(root_, name), join(root_, copyName), error);
        if (error) return std::nullopt;
        return copyName;
    }
    return std::nullopt;
}

// Once the folder exists, the next start would re-home the player to yet another one and orphan what is in it.
bool UserStore::recordRehomedFolder(std::string_view name) {
    const auto holdsFile = [name](const std::string& folder) { return startsWithIgnoreCase(name, folder); };
    return std::ranges::none_of(unrecordedFolders_, holdsFile) || saveUsers();
}

std::vector<std::string> UserStore::listFiles(std::string_view suffix) const {
    if (root_.empty()) return {};
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator file(hostPath(root_), error), end; !error && file != end; file.increment(error)) {
        std::string name = assets::withForwardSlashes(utf8Path(file->path().filename()));
        std::error_code ignored;
        if (name.ends_with(suffix) && file->is_regular_file(ignored) && !isLink(*file)) {
            names.push_back(std::move(name));
        }
    }
    std::ranges::sort(names);
    return names;
}

std::string UserStore::nextSaveFileName() {
    if (!listingSaves_) {
        saveFiles_ = listFiles(kSaveExtension);
        // A file named ".kestrel3" would read as the end of the listing and hide the saves after it.
        std::erase(saveFiles_, kSaveExtension);
        saveFileIndex_ = 0;
    }
    listingSaves_ = saveFileIndex_ < saveFiles_.size();
    if (!listingSaves_) return {};
    const std::string& name = saveFiles_[saveFileIndex_++];
    return name.substr(0, name.size() - kSaveExtension.size());
}

}  // namespace kestrel::sdk
