/*
 * Holds the player's entries in memory and moves them to and from one text file: load parses it,
 * the setters mark the store dirty, and save writes everything again. The path is worked out
 * afresh in load and save, so a change of player needs a save before it and a load after it;
 * otherwise one player's entries would go to the other's file. When a damaged or unreadable file
 * has no copy, load sets holdWrites_, and save then leaves that file alone.
 */
#include "games/zephyr/rules/progress_store.h"

#include "base/format.h"
#include "base/text.h"
#include "sdk/user/text_files.h"
#include "sdk/user/user_folder_layout.h"
#include "sdk/user/user_store.h"

namespace kestrel::games::zephyr {
ProgressStore::ProgressStore() = default;
ProgressStore::~ProgressStore() = default;

void ProgressStore::setUserStore(std::shared_ptr<sdk::UserStore> store) {
    userStore_ = std::move(store);
}

bool ProgressStore::hasPlayer() const {
    return userStore_ && userStore_->currentUser() >= 0;
}

std::string ProgressStore::getString(std::string_view key, std::string_view fallback) const {
    const auto found = entries_.find(key);
    return found != entries_.end() ? found->second : std::string(fallback);
}

int ProgressStore::getInt(std::string_view key, int fallback) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return fallback;
    return leadingIntegerIfAny(found->second).value_or(fallback);
}

double ProgressStore::getDouble(std::string_view key, double fallback) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return fallback;
    return leadingNumber(found->second).value_or(fallback);
}

void ProgressStore::setString(std::string_view key, std::string_view value) {
    // In the file a key ends at the first '=', and parse drops keys that hold one, so such an
    // entry would be lost at the next load.
    if (key.empty() || key.find('=') != std::string_view::npos) return;
    const auto found = entries_.find(key);
    if (found != entries_.end()) {
        // An equal value does not mark the store dirty, so saving unchanged values causes no file
        // write.
        if (found->second == value) return;
        found->second = value;
    } else {
        entries_.emplace(key, value);
    }
    dirty_ = true;
}

void ProgressStore::setInt(std::string_view key, int value) {
    setString(key, std::to_string(value));
}

void ProgressStore::setDouble(std::string_view key, double value) {
    setString(key, format("%.17g", value));
}

std::size_t ProgressStore::erase(std::string_view key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return 0;
    entries_.erase(found);
    dirty_ = true;
    return 1;
}

std::string ProgressStore::filePath() const {
    if (!hasPlayer()) return {};
    return sdk::profileFolder(userStore_->userId(userStore_->currentUser())) + '/' + std::string(kFileName);
}

ProgressLoad ProgressStore::load() {
    entries_.clear();
    dirty_ = false;
    // The hold concerned the file read before; the one read now decides anew.
    holdWrites_ = false;
    keptCopy_.clear();
    const std::string path = filePath();
    if (path.empty()) return ProgressLoad::kLoaded;
    const std::optional<std::string> text = userStore_->readFile(path);
    if (!text) {
        // A failed read means a new player only if there is no file. If there is one, writing is
        // held back, as a save would replace content that nobody has read.
        if (!userStore_->hasFile(path)) return ProgressLoad::kLoaded;
        holdWrites_ = true;
        return ProgressLoad::kUnreadable;
    }
    Parsed parsed = parse(*text);
    const bool isProgress = parsed.isProgress;
    // Entries from intact lines are used even if others were damaged. The store stays clean, so
    // the file is not rewritten until an entry changes.
    if (isProgress) entries_ = std::move(parsed.entries);
    if (isProgress && !parsed.damaged) return ProgressLoad::kLoaded;
    // The copy must exist before any save may replace the file; once it does, writing stays
    // allowed.
    if (std::optional<std::string> copy = userStore_->keepCopy(path, *text)) {
        keptCopy_ = std::move(*copy);
        return isProgress ? ProgressLoad::kPartlyReadKept : ProgressLoad::kDamagedKept;
    }
    // Its only copy is the file itself.
    holdWrites_ = true;
    return isProgress ? ProgressLoad::kPartlyReadNotKept : ProgressLoad::kDamagedNotKept;
}

bool ProgressStore::save() {
    if (!dirty_) return true;
    const std::string path = filePath();
    if (path.empty() || holdWrites_) {
        // Clearing the flag and reporting success keeps callers from retrying a write that cannot
        // happen. The changes remain in memory only.
        dirty_ = false;
        return true;
    }
    // The flag is still set on failure, so the next call tries again.
    if (!userStore_->writeFile(path, serialize(entries_))) return false;
    dirty_ = false;
    return true;
}

std::string ProgressStore::serialize(const Entries& entries) {
    std::string text = std::string(kHeader) + '\n';
    for (const auto& [key, value] : entries) text += sdk::percentEscape(key) + '=' + sdk::percentEscape(value) + '\n';
    return text;
}

ProgressStore::Parsed ProgressStore::parse(std::string_view text) {
    Parsed parsed;
    const sdk::WrittenLines written = sdk::splitWrittenLines(text);
    const std::vector<std::string>& lines = written.lines;
    // With no complete line, a header lacking its line break still counts as a progress file,
    // though a damaged one because its line is cut.
    parsed.isProgress = lines.empty() ? written.cutLine == kHeader : lines.front() == kHeader;
    if (!parsed.isProgress) return parsed;
    parsed.damaged = written.cutLine.has_value();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t equals = line.find('=');
        // Without a '=', the position is npos and the whole line is taken as the key.
        std::string key = sdk::percentUnescape(line.substr(0, equals));
        // A key with an escaped '=' would be written back unescaped, and read then as another key.
        const bool isEntry = sdk::isWrittenLine(line, '=') && !key.empty() && key.find('=') == std::string::npos;
        if (!isEntry) {
            parsed.damaged = true;
        } else {
            // A repeated key keeps its last value and does not count as damage.
            parsed.entries.insert_or_assign(std::move(key), sdk::percentUnescape(line.substr(equals + 1)));
        }
    }
    return parsed;
}

}  // namespace kestrel::games::zephyr
