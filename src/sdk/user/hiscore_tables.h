#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::sdk {

struct HiscoreEntry {
    /// From 1; equal scores share the rank of the first of them.
    int rank = 1;
    std::int64_t score = 0;
    std::string name;
    std::string text1;
    std::string text2;

    bool operator==(const HiscoreEntry&) const = default;
};

/// Best score first; among equal scores the older entry stands first.
class HiscoreTable {
public:
    static constexpr std::size_t kMaxEntries = 500;

    const std::vector<HiscoreEntry>& entries() const { return entries_; }
    /// Null when the player has no entry.
    const HiscoreEntry* find(std::string_view name) const;

    /// Drops the last entry of a full table, or refuses an entry that would be the one dropped.
    bool insert(HiscoreEntry entry);
    /// Inserts in place of the same player's entry, unless that one is at least as good.
    bool improve(HiscoreEntry entry);

private:
    std::vector<HiscoreEntry> entries_;
};

/// The named tables of `hiscore.dat`, each with at most one entry for a player.
class HiscoreTables {
public:
    /// True when the score entered the table. It must be at least 1, and is rounded down.
    bool add(std::string_view tableName, std::string_view playerName, double score, std::string_view text1,
             std::string_view text2);

    /// Empty for a name without a table. Valid until the next `add` or `parse`.
    const std::vector<HiscoreEntry>& table(std::string_view tableName) const;
    bool hasEntry(std::string_view tableName, std::string_view playerName) const;

    /// Replaces every table, and skips the lines that it cannot use. False, with no tables, for a wrong first line.
    bool parse(std::string_view text);
    std::string serialize() const;

private:
    void parseEntry(std::string_view line);

    std::map<std::string, HiscoreTable, std::less<>> tables_;
};

}  // namespace kestrel::sdk
