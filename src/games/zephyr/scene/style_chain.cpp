/*
 * Answers typed questions about a key by walking a chain of style tables from the innermost level
 * outwards. The lookup functions hand `find` a small reader, and the first table whose reader
 * gives a value ends the walk. The get functions add a fallback, which counts when no table within
 * the depth has answered.
 */
#include "games/zephyr/scene/style_chain.h"

#include "base/numbers.h"

namespace kestrel::games::zephyr {

std::optional<double> StyleChain::lookupNumber(const char* key, int depth) const {
    return find(depth, [key](const ui::Style& table) { return table.number(key); });
}

std::optional<std::string> StyleChain::lookupString(const char* key, int depth) const {
    return find(depth, [key](const ui::Style& table) { return table.string(key); });
}

std::optional<bool> StyleChain::lookupBool(const char* key, int depth) const {
    return find(depth, [key](const ui::Style& table) -> std::optional<bool> {
        const std::optional<bool> found = table.boolean(key);
        // Only a false answer can come from a table, and most keys are absent: the second look is rarely needed.
        if (!found || *found || !table.child(key)) return found;
        // An empty result sends `find` on to the next table, so a sub-table here does not hide a
        // plain true or false further out.
        return std::nullopt;
    });
}

std::optional<std::vector<double>> StyleChain::lookupNumbers(const char* key, int count, double fill, int depth) const {
    return find(depth, [&](const ui::Style& table) { return table.numbers(key, count, fill); });
}

std::unique_ptr<ui::Style> StyleChain::lookupChild(const char* key, int depth) const {
    return find(depth, [key](const ui::Style& table) { return table.child(key); });
}

double StyleChain::getNumber(const char* key, double fallback, int depth) const {
    return lookupNumber(key, depth).value_or(fallback);
}

int StyleChain::getInt(const char* key, int fallback, int depth) const {
    const std::optional<double> found = lookupNumber(key, depth);
    // The test is for presence, not for value: a stored 0 is an answer and does not give way to
    // the fallback.
    return found ? saturate<int>(*found) : fallback;
}

std::string StyleChain::getString(const char* key, const std::string& fallback, int depth) const {
    return lookupString(key, depth).value_or(fallback);
}

bool StyleChain::getBool(const char* key, bool fallback, int depth) const {
    return lookupBool(key, depth).value_or(fallback);
}

int StyleChain::length() const {
    int count = 0;
    for (const StyleChain* level = this; level; level = level->parent) ++count;
    return count;
}

}  // namespace kestrel::games::zephyr
