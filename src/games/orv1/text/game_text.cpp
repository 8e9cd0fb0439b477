/*
 * Looks up a text and falls back twice: when neither table has the key, and when formatting
 * returns the missing-text marker.
 */
#include "games/orv1/text/game_text.h"

#include "assets/string_table.h"

namespace kestrel::game::orv1 {

std::string gameText(const assets::StringTable& strings, std::string_view key, std::string_view fallback) {
    if (!strings.hasScriptString(key) && !strings.hasGameString(key)) return std::string(fallback);
    std::string text = strings.format(key);
    return text == assets::kMissingText ? std::string(fallback) : text;
}

}  // namespace kestrel::game::orv1
