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

/// The writers end every line with a line feed, so a text that stops anywhere else was cut short.
bool endsLikeWrittenText(std::string_view text);
/// A line as the writers make one: it holds `separator`, and no control byte but a first separator, since they escape
/// every other. A line that is not so was damaged, and may hold a part of itself or of another line.
bool isWrittenLine(std::string_view line, char separator);

/// One escaped key, a tab and the escaped value on each line. Replaces the content of `prefs`.
void parsePrefs(std::string_view text, Prefs& prefs);
/// As `parsePrefs` for a file that only the writers make: a text that is cut short, or a line that is not written as
/// they write one, refuses the whole text and leaves `prefs` empty.
bool parsePrefsStrictly(std::string_view text, Prefs& prefs);
std::string serializePrefs(const Prefs& prefs);

}  // namespace kestrel::sdk
