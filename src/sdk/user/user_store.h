#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/bytes.h"
#include "sdk/user/hiscore_tables.h"
#include "sdk/user/text_files.h"

namespace kestrel::sdk {

struct UserProfile {
    /// The name of the player's folder under `profiles/`.
    std::string id;
    std::string name;
    Prefs prefs;
};

/// The players of one game with their preferences, saves and scores. The folder is read once; every change is written
/// at once and atomically. When a write fails, the file keeps its old content and the change stays in memory.
/// The store logs that failure itself, except for `renameUser`, `saveGame` and `writeFile`, whose callers report it.
/// Of a file that was damaged, whatever whole lines it held is read, and the file is kept beside itself before it is
/// first written again. Players that a damaged list lost come back from their folders. Main thread only.
class UserStore {
public:
    static constexpr int kNoUser = -1;

    /// With an empty `root` everything stays in memory, no file can be read and every write succeeds.
    explicit UserStore(std::string root = {});

    const std::string& root() const { return root_; }
    /// The game that the folder is for, by the name of its default user folder. The first write into a folder that
    /// has no record of its game records this one before it writes.
    void setGame(std::string game) { game_ = std::move(game); }

    const std::vector<UserProfile>& players() const { return players_; }
    int userCount() const { return static_cast<int>(players_.size()); }
    int currentUser() const { return current_; }
    /// Both are empty for an index outside the list.
    std::string userName(int index) const;
    std::string userId(int index) const;
    bool hasUserNamed(std::string_view name) const;

    /// The new player becomes current and takes over the audio preferences in force. `kNoUser` for an invalid name.
    int createUser(std::string_view name);
    /// Erases the player's folder too. Deleting the current player makes the one before it, or else the last one,
    /// current; deleting another keeps the current player, and nobody current stays nobody.
    bool deleteUser(int index);
    /// Also false when the new name could not be written.
    bool renameUser(int index, std::string_view name);
    /// Accepts `kNoUser`.
    bool setCurrentUser(int index);
    /// A folder name that no player has and that nothing under `profiles/` occupies.
    std::string makeProfileId(std::string_view name) const;

    /// The current player's value (the global one when nobody is current), else the default, else `fallback`.
    std::string pref(std::string_view key, std::string_view fallback = {}) const;
    std::string globalPref(std::string_view key, std::string_view fallback = {}) const;
    std::string defaultPref(std::string_view key) const;
    void setPref(std::string_view key, std::string_view value);
    bool setGlobalPref(std::string_view key, std::string_view value);
    /// Per mille.
    void setDefaultLevels(int sound, int music, int ambient);

    /// The current player's saved game; empty when there is none.
    std::string loadSave(bool freeMode) const;
    /// False without a current player.
    bool saveGame(std::string_view text, bool freeMode);

    const HiscoreTables& hiscores() const { return hiscores_; }
    /// Offers the current player's score. False only when it entered the table and could not be written.
    /// Here and in `hasScore` an empty table name stands for `gameModeTable`.
    bool logScore(double score, std::string_view text1, std::string_view text2, std::string_view table);
    bool hasScore(std::string_view table) const;
    std::string gameModeTable() const;

    /// Names are relative to the folder, with '/' between their parts. One that would lead out of it is refused.
    std::optional<std::string> readFile(std::string_view name) const;
    /// False only when surely nothing of that name is there: it tells a missing file from an unreadable one.
    bool hasFile(std::string_view name) const;
    bool writeFile(std::string_view name, std::string_view text) { return writeFileAtomic(name, asBytes(text)); }
    bool writeFileAtomic(std::string_view name, ByteView bytes);
    /// Keeps `text`, what a damaged file held, beside the file `name`: as "<name>.bad", or "<name>.2.bad" and on when
    /// an earlier copy with other content has that name. The name of the copy, or none when it could not be written.
    std::optional<std::string> keepCopy(std::string_view name, std::string_view text);
    /// The regular files directly inside the folder that end with exactly `suffix`, sorted.
    std::vector<std::string> listFiles(std::string_view suffix) const;
    /// Steps through the ".kestrel3" files, without their extension. After the last it gives the empty text once.
    std::string nextSaveFileName();

    bool saveUsers();
    bool writeProfilePrefs(const UserProfile& player);

private:
    enum class Presence { kMissing, kPresent, kUnknown };
    enum class Reading {
        kRead,
        /// Partly read: the rest is lost unless the file is kept.
        kDamaged,
        /// Nothing of it was taken.
        kRefused,
    };
    /// A player as the line of `users.txt` gave it, before any re-homing.
    struct ListedPlayer {
        std::string id;
        bool damaged = false;
    };
    /// A file that holds something which could not be loaded, and so must not simply be overwritten.
    struct Refusal {
        bool damaged = false;
        /// Empty when the file could not be read.
        std::optional<std::string> text;
    };

    bool isPlayer(int index) const { return index >= 0 && index < userCount(); }
    std::string prefIn(const Prefs& prefs, std::string_view key, std::string_view fallback) const;
    std::string tableOrDefault(std::string_view table) const;

    /// How many copies of one damaged file the folder keeps at most.
    static constexpr int kMostCopies = 100;

    void load();
    void loadOrProtect(std::string_view name, const std::function<Reading(std::string_view)>& parse);
    void protect(std::string_view name, Reading reading, std::optional<std::string> text);
    void loadUsers();
    Reading parseUsers(std::string_view text);
    void loadPlayer(std::string id, std::string name);
    void loadPrefs(UserProfile& player);
    bool isTakenByEarlierPlayer(std::string_view id) const;
    std::string rehome(std::string_view name);
    bool findLostFolders(const std::vector<ListedPlayer>& listed);
    bool relistUnlistedFolders();
    void unmarkDeleted(const std::string& id);

    void addPlayer(UserProfile player);
    void forgetId(const std::string& id);
    bool isTakenId(const std::string& id) const;
    std::string freeProfileId(const std::string& base, int& suffix) const;

    Presence presenceOf(std::string_view name) const;
    void markDeleted(const std::string& id);
    void removeProfileFolder(const std::string& id);
    bool keepRefusedFile(std::string_view name);
    std::optional<std::string> moveAside(std::string_view name);
    bool recordRehomedFolder(std::string_view name);
    void recordGame();

    std::string root_;
    /// Until the first write has recorded it.
    std::string game_;
    Prefs defaults_;
    Prefs globalPrefs_;
    std::vector<UserProfile> players_;
    int current_ = kNoUser;
    HiscoreTables hiscores_;
    /// By file name, for a store without a folder.
    Prefs memorySaves_;

    std::vector<std::string> saveFiles_;
    std::size_t saveFileIndex_ = 0;
    bool listingSaves_ = false;

    /// Every player's id by its ASCII lower case, as ids are compared.
    std::unordered_multimap<std::string, std::string> idsByLowerCase_;
    /// While loading, by the folder name that a re-homed name gives: the suffix up to which every id is taken.
    std::unordered_map<std::string, int> rehomedSuffixes_;

    std::map<std::string, Refusal, std::less<>> refusedFiles_;
    /// The folders of re-homed players that `users.txt` does not name yet.
    std::vector<std::string> unrecordedFolders_;
};

}  // namespace kestrel::sdk
