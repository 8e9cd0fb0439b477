/*
 * Keeps the achievement definitions read from XML and decides when they are earned. Definitions
 * sit in a map from category to name, while the earned state lives in the progress store under a
 * key made from the name, so reloading the definitions forgets no award. A check compares managed
 * values with thresholds, marks what qualifies and adds it to the newly earned list, which
 * takeNewlyEarned hands over and empties.
 */
#include "games/zephyr/rules/achievements.h"

#include <utility>

#include "assets/xml_document.h"
#include "base/text.h"
#include "games/zephyr/rules/managed_value_store.h"
#include "games/zephyr/rules/progress_store.h"

namespace kestrel::games::zephyr {
namespace {

bool isElement(pugi::xml_node node, std::string_view name) {
    return node.type() == pugi::node_element && equalsIgnoreCase(node.name(), name);
}

// Fills in the fields for which a child element exists and leaves the rest at their defaults.
// Element names match in either case, unknown ones are skipped, and a repeated element overwrites
// the earlier one.
void readAchievement(pugi::xml_node node, Achievement& achievement) {
    for (const pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string element = asciiLower(child.name());
        const std::string text = assets::xmlNodeText(child);
        if (element == "title") {
            achievement.title = text;
        } else if (element == "description") {
            achievement.description = text;
        } else if (element == "value") {
            achievement.value = text;
        } else if (element == "medal") {
            achievement.medal = text;
        } else if (element == "threshold") {
            // Text that does not start with a number gives a threshold of 0.
            achievement.threshold = leadingNumber(text).value_or(0);
        } else if (element == "compare") {
            achievement.compare = parseCompareOp(text);
        }
    }
}

}  // namespace

// The category is not part of the key. Two achievements of one name in different categories
// therefore share their earned state: earning or releasing one does the same to the other.
std::string Achievements::progressKey(const Achievement& achievement) {
    return "achievement." + achievement.name;
}

// Replaces the definitions and drops names still waiting to be shown. After a failed parse the set
// is empty and the old definitions are gone; the progress store is not touched either way.
bool Achievements::load(std::string_view text) {
    categories_.clear();
    newlyEarned_.clear();
    assets::XmlDocument document;
    if (!document.loadBytes(asBytes(text))) {
        categories_.clear();
        return false;
    }
    // Names are lowered here, and lookup lowers its argument to match. Categories keep their case
    // and have to match exactly; achievements outside a category element go under the empty
    // category.
    const auto add = [this](pugi::xml_node node, const std::string& category) {
        const std::string name = asciiLower(node.attribute("name").value());
        // A repeated name replaces the earlier entry whole.
        Achievement& achievement = categories_[category][name] = Achievement{};
        achievement.category = category;
        achievement.name = name;
        readAchievement(node, achievement);
    };
    for (const pugi::xml_node node : document.root().children()) {
        if (isElement(node, "achievement")) {
            add(node, {});
        } else if (isElement(node, "achievementcategory")) {
            const std::string category = node.attribute("name").value();
            for (const pugi::xml_node child : node.children()) {
                if (isElement(child, "achievement")) add(child, category);
            }
        }
    }
    return true;
}

bool Achievements::isEarned(const Achievement& achievement) const {
    // Only the number 1 counts as earned; a missing entry reads as 0. The string "1" written by
    // check and the integer 1 written by acquire are both read back through this test.
    return progress_.getInt(progressKey(achievement), 0) == 1;
}

// Returns the names earned by this call alone, while newlyEarned_ also keeps those of earlier
// checks. An empty category means all categories, not just the achievements without one.
std::vector<std::string> Achievements::check(std::string_view category) {
    std::vector<std::string> earned;
    for (auto& [categoryName, achievements] : categories_) {
        if (!category.empty() && categoryName != category) continue;
        for (auto& [name, achievement] : achievements) {
            const double value = values_.getReal(achievement.value, 0);
            // Earned achievements are passed over, so a value that keeps meeting its threshold is
            // reported once and not at every check.
            if (isEarned(achievement)) continue;
            if (!compareByFlags(value, achievement.threshold, achievement.compare)) continue;
            progress_.setString(progressKey(achievement), "1");
            // A name that the progress cannot hold as a key would be earned anew at every check.
            if (!isEarned(achievement)) continue;
            earned.push_back(name);
            newlyEarned_.push_back(name);
        }
    }
    return earned;
}

// Compares the name as given, so it has to be in lower case already. When categories share a name,
// the first category in map order wins. The pointer lasts until the next load.
const Achievement* Achievements::find(std::string_view name) const {
    for (const auto& [categoryName, achievements] : categories_) {
        const auto found = achievements.find(name);
        if (found != achievements.end()) return &found->second;
    }
    return nullptr;
}

std::vector<std::string> Achievements::earnedNames() const {
    std::vector<std::string> names;
    for (const auto& [categoryName, achievements] : categories_) {
        for (const auto& [name, achievement] : achievements) {
            if (isEarned(achievement)) names.push_back(name);
        }
    }
    return names;
}

std::string Achievements::medalsText() const {
    std::string text;
    for (const auto& [categoryName, achievements] : categories_) {
        for (const auto& [name, achievement] : achievements) {
            if (achievement.medal.empty() || !isEarned(achievement)) continue;
            text += "<medal name=\"" + achievement.medal + "\" per=\"type\"/>\r\n";
        }
    }
    return text;
}

// Hands the list over and leaves it empty, so a second call without a check in between gets
// nothing and no award is announced twice.
std::vector<std::string> Achievements::takeNewlyEarned() {
    return std::exchange(newlyEarned_, {});
}

Achievement* Achievements::lookup(std::string_view category, std::string_view name) {
    const auto found = categories_.find(category);
    if (found == categories_.end()) return nullptr;
    const auto entry = found->second.find(asciiLower(name));
    return entry == found->second.end() ? nullptr : &entry->second;
}

// Marks the achievement without testing its value. It does not add the name to newlyEarned_, so
// nothing is announced; acquireAll behaves the same. False means that there is no such
// achievement.
bool Achievements::acquire(std::string_view category, std::string_view name) {
    const Achievement* achievement = lookup(category, name);
    if (!achievement) return false;
    progress_.setInt(progressKey(*achievement), 1);
    return true;
}

void Achievements::acquireAll() {
    for (const auto& [categoryName, achievements] : categories_) {
        for (const auto& [name, achievement] : achievements) progress_.setString(progressKey(achievement), "1");
    }
}

bool Achievements::release(std::string_view category, std::string_view name) {
    const Achievement* achievement = lookup(category, name);
    if (!achievement) return false;
    // The value goes back to 0 along with the award. If a count of 60 stayed in place against a
    // threshold of 50 to reach, the next check would grant the achievement again. Other
    // achievements that watch the same value start over too, but keep awards already earned.
    if (!achievement->value.empty()) values_.set(achievement->value, 0, true);
    progress_.erase(progressKey(*achievement));
    return true;
}

void Achievements::releaseAll() {
    for (const auto& [categoryName, achievements] : categories_) {
        // release changes the stores but not categories_, so calling it inside this loop leaves
        // the iteration valid.
        for (const auto& [name, achievement] : achievements) release(categoryName, name);
    }
}

}  // namespace kestrel::games::zephyr
