#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "games/zephyr/rules/conditions.h"

namespace kestrel::ui {
class Style;
}

namespace kestrel::games::zephyr {

class ManagedValueStore;
class ProgressStore;
class UpgradeStore;

enum QuestState : int { kQuestPending = 0, kQuestComplete = 1, kQuestFailed = 2 };

/// One side quest of the story, as the `quests` table of locations/quests.lua gives it.
struct Quest {
    /// Lower-cased; names the quest in the progress.
    std::string key;
    /// A key of the game's strings.
    std::string name;
    /// The text of the `units` key, looked up once.
    std::string units;
    int minLevel = 0;
    int maxLevel = 0;
    float threshold = 0;
    CompareFlags compare = 0;
    /// The managed value that is compared.
    std::string compvalue;
    /// An upgrade's name, or an amount of money.
    std::string reward;
    std::string rewardCategory;
    /// "activate", "reveal" or "money"; any other word pays nothing.
    std::string rewardType = "activate";
    /// How the quest window shows a quest that is not yet over its threshold.
    int display = 0;
    /// "currency" puts a dollar sign before the threshold.
    std::string format;
    int state = kQuestPending;
};

/// The story's side quests: which the level offers, how they are judged when it ends and paid, and the texts about
/// them. The states live in the player's progress under "quest." and the key. Main thread only.
class QuestManager {
public:
    /// A game string, formatted with its arguments.
    using TextLookup = std::function<std::string(std::string_view key, const std::vector<std::string>& arguments)>;

    /// The stores must outlive the manager.
    QuestManager(ProgressStore& progress, ManagedValueStore& values, UpgradeStore& upgrades)
        : progress_(progress), values_(values), upgrades_(upgrades) {}

    /// Replaces every definition. Entries that are not tables are skipped.
    void loadFromTable(const ui::Style& quests);
    void clear();
    /// Reads each quest's state again, for the current player.
    void loadProgress();
    /// The quests of level `level` that are not complete, in key order.
    void selectForLevel(int level);
    /// Judges the quest once its level ends, and pays its reward when it is met. A complete quest stays so.
    void evaluate(Quest& quest);
    /// Judges the level's quests, stores their states and returns their lines; also kept as `resultText`.
    std::string endOfLevelText();
    /// The quest's line of the end-of-level text; "" for a complete one that paid no upgrade or money.
    std::string resultLine(const Quest& quest) const;
    /// While the level runs: 1 met and over the threshold, 2 over it without being met, 0 not over it.
    int liveStatus(const Quest& quest) const;
    std::string statusText(const Quest& quest) const;
    std::string displayName(const Quest& quest) const;

    const std::map<std::string, std::unique_ptr<Quest>, std::less<>>& quests() const { return quests_; }
    const std::vector<Quest*>& levelQuests() const { return levelQuests_; }
    const std::string& resultText() const { return resultText_; }
    int level() const { return level_; }

    TextLookup textLookup;

private:
    std::string text(std::string_view key, const std::vector<std::string>& arguments = {}) const;
    double currentValue(const Quest& quest) const;
    std::string progressKey(const Quest& quest) const;

    ProgressStore& progress_;
    ManagedValueStore& values_;
    UpgradeStore& upgrades_;
    std::map<std::string, std::unique_ptr<Quest>, std::less<>> quests_;
    std::vector<Quest*> levelQuests_;
    std::string resultText_;
    int level_ = 0;
};

}  // namespace kestrel::games::zephyr
