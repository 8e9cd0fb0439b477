/*
 * Escapes, splits and checks the line-based text of the user folder, and builds the preferences
 * format on top of that. Escaping keeps tabs and line feeds out of keys and values, so the raw
 * ones can serve as separators. There are two ways to read preferences: `parsePrefs` takes
 * whatever has a key and a tab, while `parseWrittenPrefs` also checks each line for damage and
 * reports whether all of the text was usable.
 */
#include "sdk/user/text_files.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"

namespace kestrel::sdk {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string percentEscape(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        if (isAsciiControl(c) || c == '%') {
            text += format("%%%02X", static_cast<unsigned>(c));
        } else {
            text += c;
        }
    }
    return text;
}

// Decodes in a single pass and does not look at its own output again: "%2541" becomes "%41", not
// "A".
std::string percentUnescape(std::string_view text) {
    std::string bytes;
    while (!text.empty()) {
        const bool isEscape =
            text.size() >= 3 && text[0] == '%' && hexDigitValue(text[1]) >= 0 && hexDigitValue(text[2]) >= 0;
        bytes += isEscape ? static_cast<char>(hexDigitValue(text[1]) * 16 + hexDigitValue(text[2])) : text[0];
        text.remove_prefix(isEscape ? 3 : 1);
    }
    return bytes;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string_view> pieces = split(text, '\n');
    // A final line feed leaves an empty piece behind it: "a\n" splits into "a" and "", and only
    // the first is a line.
    if (pieces.back().empty()) pieces.pop_back();
    std::vector<std::string> lines;
    for (std::string_view line : pieces) {
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
    }
    return lines;
}

WrittenLines splitWrittenLines(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    // Not a tab, which two of the files write between a key and its value.
    const auto isBlank = [](std::string_view line) { return trim(line, " ").empty(); };
    WrittenLines written;
    std::vector<std::string> lines = splitLines(text);
    // Such a text has at least one line, so `back` is valid. A cut line of spaces alone is dropped
    // without being reported.
    if (!text.empty() && !text.ends_with('\n')) {
        if (!isBlank(lines.back())) written.cutLine = std::move(lines.back());
        lines.pop_back();
    }
    for (std::string& line : lines) {
        if (!isBlank(line)) written.lines.push_back(std::move(line));
    }
    return written;
}

bool isWrittenLine(std::string_view line, char separator) {
    const std::size_t at = line.find(separator);
    if (at == std::string_view::npos) return false;
    const auto isStray = [](char c) { return isAsciiControl(c); };
    // Only the first separator is exempt. With a tab as separator, a second tab counts as a
    // control byte and fails the line.
    return std::ranges::none_of(line.substr(0, at), isStray) && std::ranges::none_of(line.substr(at + 1), isStray);
}

namespace {

/// False for a line that holds no entry.
bool addPref(const std::string& line, Prefs& prefs) {
    const std::size_t tab = line.find('\t');
    // A tab at the start would mean an empty key, which is no entry.
    if (tab == std::string::npos || tab == 0) return false;
    prefs[percentUnescape(line.substr(0, tab))] = percentUnescape(line.substr(tab + 1));
    return true;
}

}  // namespace

void parsePrefs(std::string_view text, Prefs& prefs) {
    prefs.clear();
    // When a key appears twice, the later line wins.
    for (const std::string& line : splitLines(text)) addPref(line, prefs);
}

bool parseWrittenPrefs(std::string_view text, Prefs& prefs) {
    prefs.clear();
    const WrittenLines written = splitWrittenLines(text);
    bool whole = !written.cutLine;
    for (const std::string& line : written.lines) {
        // The check comes first, so a damaged line never reaches `prefs`. Reading goes on after
        // one, and the intact entries are kept.
        const bool isEntry = isWrittenLine(line, '\t') && addPref(line, prefs);
        whole = whole && isEntry;
    }
    return whole;
}

std::string serializePrefs(const Prefs& prefs) {
    std::string text;
    for (const auto& [key, value] : prefs) text += percentEscape(key) + '\t' + percentEscape(value) + '\n';
    // Escaping the first byte is enough to hide the mark: the text then starts with "%EF", which
    // `percentUnescape` restores. Without the cast to `unsigned char`, a signed 0xEF would print
    // as FFFFFFEF.
    if (text.starts_with(kByteOrderMark)) text.replace(0, 1, format("%%%02X", static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace kestrel::sdk
