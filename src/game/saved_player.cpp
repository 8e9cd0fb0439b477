#include "game/saved_player.h"

#include <algorithm>
#include <cstddef>

#include "base/text.h"

namespace kestrel::game {
namespace {

/// The name that `text` begins with, when an equals sign follows it at once.
std::string_view leadingKey(std::string_view text) {
    const auto end = std::ranges::find_if_not(text, isNameCharacter);
    return end != text.end() && *end == '=' ? std::string_view(text.begin(), end) : std::string_view();
}

/// Where the string that opens at `quote` closes; at or past the end when it never does.
std::size_t closingQuote(std::string_view text, std::size_t quote) {
    std::size_t at = quote + 1;
    while (at < text.size() && text[at] != '"') at += text[at] == '\\' ? 2 : 1;
    return at;
}

}  // namespace

bool isUninitialisedPlayer(std::string_view text) {
    bool noRecipes = false;
    std::ptrdiff_t depth = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') at = closingQuote(text, at);
        if (c == '{') ++depth;
        if (c == '}') --depth;
        if (depth != 1 || (c != '{' && c != ',')) continue;

        const std::string_view field = text.substr(at + 1);
        const std::string_view key = leadingKey(field);
        if (key == "money" || key == "time") return false;
        if (key == "knownRecipes") noRecipes = field.substr(key.size() + 1).starts_with("{}");
    }
    return noRecipes;
}

}  // namespace kestrel::game
