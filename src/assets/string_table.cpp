/*
 * Holds texts by key and fills in the references written between percent signs. StringTable::get
 * prefers a script text and otherwise takes a game text through format; lookup and
 * expandReferences then call each other until the references are resolved, sharing one budget.
 * Used alone, format is a single pass that inserts game texts and numbered arguments without
 * expanding them. The maps are filled from a spreadsheet by loadStringTable, through
 * readSpreadsheetRows and set.
 */
#include "assets/string_table.h"

#include <algorithm>
#include <optional>

#include "assets/asset_store.h"
#include "assets/xml_document.h"
#include "base/text.h"

namespace kestrel::assets {
namespace {

constexpr int kMaxDepth = 16;

/// The depth limit alone would let a text that names itself four times take 4^17 steps. So each `get` pays for every
/// text that it expands, by the byte and for the step, and fails when nothing is left.
constexpr std::size_t kBudget = std::size_t{4} << 20;
// Makes empty texts cost something too: 4194304 / 64 allows at most 65536 expansions for one
// `get`.
constexpr std::size_t kStepCost = 64;

/// Around the first two '%' of a text.
struct Reference {
    std::string_view before;
    std::string_view name;
    std::string_view after;
};

std::optional<Reference> findReference(std::string_view text) {
    const std::size_t open = text.find('%');
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = text.find('%', open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    // "a%b%c" gives "a", "b" and "c". "%%" gives an empty name, which the callers turn into a
    // single '%'.
    return Reference{text.substr(0, open), text.substr(open + 1, close - open - 1), text.substr(close + 1)};
}

/// For the numbers 1 to 5, with any leading zeros.
std::optional<std::size_t> argumentIndex(std::string_view digits) {
    while (digits.starts_with('0')) digits.remove_prefix(1);
    // "03" has become "3" and gives index 2. "0" has become empty and "10" has two digits, so both
    // are refused. The caller has already checked that the token holds digits only.
    if (digits.size() != 1 || digits[0] > '5') return std::nullopt;
    return digits[0] - '1';
}

}  // namespace

// A target that is neither kGame nor kScript writes to both maps. A key already present gets the
// new text.
void StringTable::set(StringTarget target, const std::string& key, const std::string& text) {
    if (target != StringTarget::kGame) scriptStrings_[key] = text;
    if (target != StringTarget::kScript) gameStrings_[key] = text;
}

std::string StringTable::get(std::string_view key) const {
    std::size_t budget = kBudget;
    const std::string text = lookup(key, 0, budget);
    // Running out at any depth spoils the whole answer, so a text cut short by the budget is not
    // returned.
    return budget > 0 ? text : std::string(kMissingText);
}

std::string StringTable::lookup(std::string_view key, int depth, std::size_t& budget) const {
    // The rest of such a key is the text itself: "#50%" gives "50%", with no search, expansion or
    // charge.
    if (key.starts_with('#')) return std::string(key.substr(1));
    if (depth > kMaxDepth || budget == 0) return std::string(kMissingText);

    const auto scriptString = scriptStrings_.find(key);
    const std::string text = scriptString != scriptStrings_.end() ? scriptString->second : format(key);
    // The charge is capped at what is left, because the unsigned budget would otherwise wrap to a
    // huge number. A text of 36 bytes costs 100.
    budget -= std::min(budget, kStepCost + text.size());
    return expandReferences(text, depth, budget);
}

std::string StringTable::expandReferences(std::string_view text, int depth, std::size_t& budget) const {
    std::string result;
    while (const std::optional<Reference> reference = findReference(text)) {
        const std::string inserted = reference->name.empty() ? "%" : lookup(reference->name, depth + 1, budget);
        result += reference->before;
        // Only the reference that failed is marked: a script text "Hi %name%!" with no text for
        // "name" gives "Hi -->name<--!".
        if (inserted == kMissingText) {
            result.append("-->").append(reference->name).append("<--");
        } else {
            result += inserted;
        }
        // Goes on behind the reference, so the inserted text, which lookup has already expanded,
        // is not scanned again.
        text = reference->after;
    }
    result += text;
    return result;
}

std::string StringTable::format(std::string_view key, const std::vector<std::string>& arguments) const {
    if (key.starts_with('#')) return std::string(key.substr(1));
    const auto found = gameStrings_.find(key);
    if (found == gameStrings_.end()) return std::string(kMissingText);

    std::string result;
    std::string_view rest = found->second;
    while (const std::optional<Reference> reference = findReference(rest)) {
        result += reference->before;
        // Unlike in expandReferences, one bad token makes the whole text missing.
        if (!appendToken(reference->name, arguments, result)) return std::string(kMissingText);
        rest = reference->after;
    }
    // A '%' that is never closed may only be the last byte.
    if (rest.find('%') != std::string_view::npos && !rest.ends_with('%')) return std::string(kMissingText);
    result += rest;
    return result;
}

bool StringTable::appendToken(std::string_view token, const std::vector<std::string>& arguments,
                              std::string& text) const {
    if (token.empty()) {
        text += '%';
        return true;
    }
    if (!std::ranges::all_of(token, isAsciiDigit)) return appendGameString(token, text);
    const std::optional<std::size_t> index = argumentIndex(token);
    // A number from 1 to 5 without an argument inserts nothing and still succeeds: "a%2%b" with
    // one argument gives "ab". Other numbers fail.
    return index && (*index >= arguments.size() || appendArgument(arguments[*index], text));
}

bool StringTable::appendArgument(std::string_view argument, std::string& text) const {
    if (argument.starts_with('%') && argument != "%%") {
        // "%key%" stands for a game text, while "%" or "%key" fails the whole format. A '%'
        // further in, as in "50%", is plain text.
        const bool isReference = argument.size() > 2 && argument.ends_with('%');
        return isReference && appendGameString(argument.substr(1, argument.size() - 2), text);
    }
    text += argument == "%%" ? "%" : argument;
    return true;
}

bool StringTable::appendGameString(std::string_view key, std::string& text) const {
    const auto found = gameStrings_.find(key);
    if (found == gameStrings_.end()) return false;
    // The text goes in as stored; its own references are resolved only when lookup passes the
    // result of format to expandReferences.
    text += found->second;
    return true;
}

std::vector<std::pair<std::string, std::string>> readSpreadsheetRows(const XmlDocument& document) {
    std::vector<std::pair<std::string, std::string>> rows;
    const pugi::xml_node table = document.root().child("Worksheet").child("Table");
    for (const pugi::xml_node row : table.children("Row")) {
        const pugi::xml_node keyCell = row.child("Cell");
        std::string key = xmlChildText(keyCell, "Data");
        // A row whose first cell gives no key is left out. The text comes from the next cell in
        // document order.
        if (!key.empty()) rows.emplace_back(std::move(key), xmlChildText(keyCell.next_sibling("Cell"), "Data"));
    }
    return rows;
}

bool loadStringTable(StringTable& table, const AssetStore& store, std::string_view path, StringTarget target,
                     std::vector<std::string>* errors) {
    const std::optional<Bytes> bytes = store.read(path);
    // A missing file adds no message, only the false result, while a malformed one gives both.
    if (!bytes) return false;
    XmlDocument document;
    if (!document.loadBytes(*bytes)) {
        if (errors != nullptr) errors->push_back(std::string(path) + ": " + document.error());
        return false;
    }
    const std::vector<std::pair<std::string, std::string>> rows = readSpreadsheetRows(document);
    // Element names are compared exactly, so a workbook whose elements carry a prefix reads as empty.
    if (rows.empty() && errors != nullptr) {
        errors->push_back(std::string(path) + ": no rows; they must be Row elements of a Worksheet's Table, " +
                          "named without a prefix");
    }
    // Rows are set in sheet order, so the last of several equal keys wins. A sheet without rows
    // still returns true.
    for (const auto& [key, text] : rows) table.set(target, key, text);
    return true;
}

}  // namespace kestrel::assets
