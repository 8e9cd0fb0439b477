#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kestrel::assets {

class AssetStore;
class XmlDocument;

/// What `get` and `format` give for a text that is missing or malformed.
inline constexpr std::string_view kMissingText = "#####";

enum class StringTarget { kScript, kGame, kBoth };

/// The texts that a game shows, by exact key. A key that begins with '#' stands for the rest of itself.
class StringTable {
public:
    /// The script string, else the formatted game string, with every %name% in it expanded the same way.
    /// A reference that fails shows as "-->name<--".
    std::string get(std::string_view key) const;

    /// The game string with %1% to %5% replaced by the arguments, %name% by that raw game string and %% by '%'.
    std::string format(std::string_view key, const std::vector<std::string>& arguments = {}) const;

    bool hasScriptString(std::string_view key) const { return scriptStrings_.contains(key); }
    bool hasGameString(std::string_view key) const { return gameStrings_.contains(key); }

    /// Adds the text or replaces it.
    void set(StringTarget target, const std::string& key, const std::string& text);

private:
    struct KeyHash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    using Map = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

    std::string lookup(std::string_view key, int depth, std::size_t& budget) const;
    std::string expandReferences(std::string_view text, int depth, std::size_t& budget) const;
    bool appendToken(std::string_view token, const std::vector<std::string>& arguments, std::string& text) const;
    bool appendArgument(std::string_view argument, std::string& text) const;
    bool appendGameString(std::string_view key, std::string& text) const;

    Map scriptStrings_;
    Map gameStrings_;
};

/// The first two cells of each row of a SpreadsheetML workbook's first sheet. Rows without a key are left out.
std::vector<std::pair<std::string, std::string>> readSpreadsheetRows(const XmlDocument& document);

/// Adds the rows of a workbook. A malformed file appends one message to `errors` (which may be null), an unreadable
/// one none; either leaves the table as it was. A well-formed file without a row loads, and appends one message.
bool loadStringTable(StringTable& table, const AssetStore& store, std::string_view path, StringTarget target,
                     std::vector<std::string>* errors);

}  // namespace kestrel::assets
