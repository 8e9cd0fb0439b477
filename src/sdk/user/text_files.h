#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What all text files of the user folder share.
namespace kestrel::sdk {

using Prefs = std::map<std::string, std::string, std::less<>>;

/// Control bytes and '%' become '%' and two upper-case hexadecimal digits.
std::string percentEscape(std::string_view bytes);
/// A '%' without two hexadecimal digits after it stays as it is.
std::string percentUnescape(std::string_view text);

/// Lines end with LF or CR LF; the end of the last one does not begin another.
std::vector<std::string> splitLines(std::string_view text);

/// The lines of a file that the writers made and a hand may have edited since.
struct WrittenLines {
    /// Every line that ends with its line feed, without a byte-order mark before the first and without blank lines
    /// (empty or spaces only), which some editors add and which hold nothing.
    std::vector<std::string> lines;
    /// The writers end every line with a line feed, so a last line without one may have been cut short: a part of a
    /// number reads as a smaller one. It is none of `lines`.
    std::optional<std::string> cutLine;
};
WrittenLines splitWrittenLines(std::string_view text);
/// A line as the writers make one: it holds `separator`, and no control byte but a first separator, since they escape
/// every other. A line that is not so was damaged, and may hold a part of itself or of another line.
bool isWrittenLine(std::string_view line, char separator);

/// One escaped key, a tab and the escaped value on each line. Replaces the content of `prefs`.
void parsePrefs(std::string_view text, Prefs& prefs);
/// As `parsePrefs` for a file that the writers make: takes every entry of `splitWrittenLines` that is written as they
/// write one. False when the text held more: a damaged line or a cut last line.
bool parseWrittenPrefs(std::string_view text, Prefs& prefs);
/// Never begins with a byte-order mark, which a reader would not take for a part of the first key.
std::string serializePrefs(const Prefs& prefs);

}  // namespace kestrel::sdk
