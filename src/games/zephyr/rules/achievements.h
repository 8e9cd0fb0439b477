#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "games/zephyr/rules/conditions.h"

namespace kestrel::games::zephyr {

class ManagedValueStore;
class ProgressStore;

struct Achievement {
    /// As the file writes it; "" outside any category.
    std::string category;
    /// Lower-cased.
    std::string name;
    /// Keys of the game's strings.
    std::string title;
    std::string description;
    /// The managed value that is compared.
    std::string value;
    /// For the medals text; "" for none.
    std::string medal;
    double threshold = 0;
    CompareFlags compare = 0;
};

/// The achievements of achievements.xml, earned when a managed value passes its threshold. Whether one is earned is
/// kept in the current player's progress under "achievement." and its name. Main thread only.
class Achievements {
public:
    using Category = std::map<std::string, Achievement, std::less<>>;

    /// The stores must outlive the list.
    Achievements(ProgressStore& progress, ManagedValueStore& values) : progress_(progress), values_(values) {}

    /// Plain or packed XML. False when it does not parse; the list is then empty.
    bool load(std::string_view text);
    /// Earns those of `category` (every category when it is "") whose condition holds now; returns their names.
    std::vector<std::string> check(std::string_view category);
    /// The first category in key order that has this exact name.
    const Achievement* find(std::string_view name) const;
    bool isEarned(const Achievement& achievement) const;
    std::vector<std::string> earnedNames() const;
    /// One line per earned medal, each ending in CR LF.
    std::string medalsText() const;
    /// The names earned by checks since the last call.
    std::vector<std::string> takeNewlyEarned();
    /// The name is lower-cased, the category taken exactly. False when there is no such achievement.
    bool acquire(std::string_view category, std::string_view name);
    void acquireAll();
    /// Also sets its managed value back to 0.
    bool release(std::string_view category, std::string_view name);
    void releaseAll();
    /// When the player changes: what was newly earned belonged to the other one.
    void forgetNewlyEarned() { newlyEarned_.clear(); }

    const std::map<std::string, Category, std::less<>>& categories() const { return categories_; }
    const std::vector<std::string>& newlyEarned() const { return newlyEarned_; }

    static std::string progressKey(const Achievement& achievement);

private:
    Achievement* lookup(std::string_view category, std::string_view name);

    ProgressStore& progress_;
    ManagedValueStore& values_;
    std::map<std::string, Category, std::less<>> categories_;
    std::vector<std::string> newlyEarned_;
};

}  // namespace kestrel::games::zephyr
