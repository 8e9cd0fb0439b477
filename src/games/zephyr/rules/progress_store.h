#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kestrel::sdk {
class UserStore;
}

namespace kestrel::games::zephyr {

/// How the current player's progress file was found.
enum class ProgressLoad {
    /// Read, or there was none to read: a new player.
    kLoaded,
    /// Some lines were damaged or cut off. The rest was read, and the whole text kept beside it as `keptCopy`.
    kPartlyReadKept,
    /// As `kPartlyReadKept`, but the ".bad" copy could not be written: the file is left alone like an unreadable one.
    kPartlyReadNotKept,
    /// Not a progress file; its text was kept beside it as `keptCopy`.
    kDamagedKept,
    /// Not a progress file, and the ".bad" copy could not be written: it is left alone like an unreadable one.
    kDamagedNotKept,
    /// There, but it could not be read. It is left alone, and nothing is written over it in this run.
    kUnreadable,
};

/// The progress of the current player: an ordered map of texts, kept in profiles/<id>/zephyr-progress.txt of the
/// user folder. Without a user store or a current player it lives in memory only. Main thread only.
class ProgressStore {
public:
    static constexpr std::string_view kFileName = "zephyr-progress.txt";
    static constexpr std::string_view kHeader = "zephyr-progress 1";
    using Entries = std::map<std::string, std::string, std::less<>>;

    ProgressStore();
    ~ProgressStore();
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    void setUserStore(std::shared_ptr<sdk::UserStore> store);
    /// May be null.
    sdk::UserStore* userStore() const { return userStore_.get(); }
    /// A user store with a current player: the changes reach a file.
    bool hasPlayer() const;

    std::string getString(std::string_view key, std::string_view fallback) const;
    /// As `strtol` reads the value, within the int's range; `fallback` when it is missing or holds no digit.
    int getInt(std::string_view key, int fallback) const;
    /// As `strtod` reads the value; `fallback` when it is missing or holds no number.
    double getDouble(std::string_view key, double fallback) const;

    /// An empty key, or one holding '=', is refused.
    void setString(std::string_view key, std::string_view value);
    void setInt(std::string_view key, int value);
    /// Written with "%.17g", so that it reads back the same.
    void setDouble(std::string_view key, double value);
    std::size_t erase(std::string_view key);

    const Entries& entries() const { return entries_; }
    bool isDirty() const { return dirty_; }

    /// Relative to the user folder; empty without a current player.
    std::string filePath() const;
    /// Replaces the entries with the current player's file.
    ProgressLoad load();
    /// The copy that the last `load` kept of a damaged file, relative to the user folder; empty when it kept none.
    const std::string& keptCopy() const { return keptCopy_; }
    /// Writes the file when something changed. False when the write failed; the store then stays dirty and tries
    /// again at the next call.
    bool save();

    struct Parsed {
        /// The text begins with the header line; otherwise it holds no entries.
        bool isProgress = false;
        Entries entries;
        /// A line was not as the store writes one, or the text was cut short.
        bool damaged = false;
    };

    /// The file's text for these entries.
    static std::string serialize(const Entries& entries);
    /// Empty unless the text begins with the header line, after a byte-order mark that some editors write. Blank lines
    /// hold nothing. A damaged line is left out, and so is a cut last line, whose value may be short. So is a key that
    /// holds a "=" once unescaped, as the store refuses such keys.
    static Parsed parse(std::string_view text);

private:
    std::shared_ptr<sdk::UserStore> userStore_;
    Entries entries_;
    bool dirty_ = false;
    /// The player's file could not be read, so it must not be replaced.
    bool holdWrites_ = false;
    std::string keptCopy_;
};

}  // namespace kestrel::games::zephyr
