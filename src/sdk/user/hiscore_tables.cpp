/*
 * Keeps ranked score tables by name and turns them into tab-separated text and back. New scores go
 * through `add` and `improve`, which keep a player's best, while parsed lines go straight to
 * `insert` after a check for a repeated name. Both paths meet in `insert`, which keeps a table
 * sorted, within its size limit and freshly ranked. Ranks are therefore not part of the text.
 */
#include "sdk/user/hiscore_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/text.h"
#include "sdk/user/text_files.h"

namespace kestrel::sdk {
namespace {

constexpr std::string_view kHeader = "kestrel3-hiscores 1";
// Below 2^53 (about 9.007e15), so a double still holds whole numbers exactly, and a huge or
// infinite score is capped before the cast to 64 bits could overflow.
constexpr double kMaxScore = 9e15;

enum Field { kTable, kScore, kName, kText1, kText2 };

// Needs entries sorted by score, since it compares only neighbours. Scores 90, 80, 80, 70 get
// ranks 1, 2, 2, 4.
void rank(std::vector<HiscoreEntry>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool isTied = i > 0 && entries[i].score == entries[i - 1].score;
        entries[i].rank = isTied ? entries[i - 1].rank : static_cast<int>(i) + 1;
    }
}

}  // namespace

const HiscoreEntry* HiscoreTable::find(std::string_view name) const {
    const auto found = std::ranges::find(entries_, name, &HiscoreEntry::name);
    return found == entries_.end() ? nullptr : &*found;
}

bool HiscoreTable::insert(HiscoreEntry entry) {
    // With `greater`, this finds the first entry with a lower score, so a new 80 in 90, 80, 70
    // goes behind the old 80. When there is no such entry in a full table, the new one would be
    // the one cut off.
    const auto place = std::ranges::upper_bound(entries_, entry.score, std::greater(), &HiscoreEntry::score);
    if (place == entries_.end() && entries_.size() == kMaxEntries) return false;
    entries_.insert(place, std::move(entry));
    if (entries_.size() > kMaxEntries) entries_.pop_back();
    rank(entries_);
    return true;
}

bool HiscoreTable::improve(HiscoreEntry entry) {
    if (const HiscoreEntry* old = find(entry.name)) {
        if (old->score >= entry.score) return false;
        // The old entry goes first, which keeps the name unique and frees a place, so the `insert`
        // below cannot refuse. `old` dangles from here on.
        entries_.erase(entries_.begin() + (old - entries_.data()));
    }
    return insert(std::move(entry));
}

bool HiscoreTables::add(std::string_view tableName, std::string_view playerName, double score, std::string_view text1,
                        std::string_view text2) {
    // NaN needs a test of its own because `score < 1.0` is false for it.
    if (std::isnan(score) || score < 1.0) return false;
    return tables_[std::string(tableName)].improve({.score = static_cast<std::int64_t>(std::min(score, kMaxScore)),
                                                    .name = std::string(playerName),
                                                    .text1 = std::string(text1),
                                                    .text2 = std::string(text2)});
}

const std::vector<HiscoreEntry>& HiscoreTables::table(std::string_view tableName) const {
    // Static, so that the returned reference outlives the call.
    static const std::vector<HiscoreEntry> kNoEntries;
    const auto found = tables_.find(tableName);
    return found == tables_.end() ? kNoEntries : found->second.entries();
}

bool HiscoreTables::hasEntry(std::string_view tableName, std::string_view playerName) const {
    const auto found = tables_.find(tableName);
    return found != tables_.end() && found->second.find(playerName) != nullptr;
}

bool HiscoreTables::parse(std::string_view text) {
    tables_.clear();
    const std::vector<std::string> lines = splitLines(text);
    if (lines.empty() || lines[0] != kHeader) return false;
    for (std::size_t i = 1; i < lines.size(); ++i) parseEntry(lines[i]);
    return true;
}

void HiscoreTables::parseEntry(std::string_view line) {
    const std::vector<std::string_view> fields = split(line, '\t');
    if (fields.size() <= kText2) return;
    // The last field runs to the end of the line, so unescaped tabs in it survive: if the fifth
    // and sixth pieces are "y" and "z", the text is "y", a tab and "z".
    const std::string_view text2WithItsTabs = line.substr(fields[kText2].data() - line.data());
    HiscoreEntry entry{.score = std::strtoll(std::string(fields[kScore]).c_str(), nullptr, 10),
                       .name = percentUnescape(fields[kName]),
                       .text1 = percentUnescape(fields[kText1]),
                       .text2 = percentUnescape(text2WithItsTabs)};
    // `strtoll` gives 0 for a field that does not start with a number, so such lines are dropped
    // here too.
    if (entry.score < 1) return;
    HiscoreTable& target = tables_[percentUnescape(fields[kTable])];
    // The first line for a player wins, even over a later one with a higher score.
    if (target.find(entry.name) == nullptr) target.insert(std::move(entry));
}

// Writes entries in table order. Reading them back in that order keeps ties as they were, because
// `insert` puts an equal score behind those already present.
std::string HiscoreTables::serialize() const {
    std::string text = std::string(kHeader) + '\n';
    for (const auto& [tableName, scores] : tables_) {
        for (const HiscoreEntry& entry : scores.entries()) {
            text += percentEscape(tableName) + '\t' + std::to_string(entry.score) + '\t' + percentEscape(entry.name) +
                    '\t' + percentEscape(entry.text1) + '\t' + percentEscape(entry.text2) + '\n';
        }
    }
    return text;
}

}  // namespace kestrel::sdk
