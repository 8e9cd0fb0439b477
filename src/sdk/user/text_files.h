#pragma once

#include <functional>
#include <map>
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

/// One escaped key, a tab and the escaped value on each line. Replaces the content of `prefs`.
void parsePrefs(std::string_view text, Prefs& prefs);
/// As `parsePrefs` for a file that ought to hold nothing else: a line that is neither empty nor an entry refuses the
/// whole text, and leaves `prefs` empty.
bool parsePrefsStrictly(std::string_view text, Prefs& prefs);
std::string serializePrefs(const Prefs& prefs);

}  // namespace kestrel::sdk
