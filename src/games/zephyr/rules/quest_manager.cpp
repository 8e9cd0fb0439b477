/*
 * Turns a table of side quests into Quest objects, offers those that fit a level, judges them when
 * the level ends and pays for the ones that are met. The usual path is loadFromTable,
 * selectForLevel, then endOfLevelText, which judges, stores the states and builds the text.
 * quests_ owns the quests while levelQuests_ only points into it, so both are emptied together.
 * Quest states come from the progress store, compared amounts from the value store and upgrade
 * rewards from the upgrade store.
 */
#include "games/zephyr/rules/quest_manager.h"

#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "games/zephyr/rules/managed_value_store.h"
#include "games/zephyr/rules/progress_store.h"
#include "games/zephyr/rules/upgrade_store.h"
#include "ui/style.h"

namespace kestrel::games::zephyr {
namespace {

constexpr std::string_view kWorthValue = "current_worth";

std::string stringOr(const ui::Style& table, const char* key, std::string fallback = {}) {
    return table.string(key).value_or(std::move(fallback));
}

int integerOr(const ui::Style& table, const char* key) {
    return saturate(table.number(key).value_or(0));
}

}  // namespace

void QuestManager::loadFromTable(const ui::Style& quests) {
    quests_.clear();
    levelQuests_.clear();
    quests.forEachEntry([this](const std::string& key, const ui::Style* entry, const std::optional<std::string>&) {
        if (!entry) return;
        auto quest = std::make_unique<Quest>();
        quest->key = asciiLower(key);
        quest->name = stringOr(*entry, "name");
        const std::string units = stringOr(*entry, "units");
        // textLookup has to be set before the table is loaded; without it the units stay the bare
        // key.
        if (!units.empty()) quest->units = text(units);
        quest->minLevel = integerOr(*entry, "minlevel");
        // A missing limit reads as 0, so a quest without maxlevel is offered to no level above 0.
        quest->maxLevel = integerOr(*entry, "maxlevel");
        quest->threshold = narrowToFloat(entry->number("threshold").value_or(0));
        quest->compare = parseCompareOp(stringOr(*entry, "compare"));
        quest->compvalue = stringOr(*entry, "compvalue");
        quest->reward = asciiLower(stringOr(*entry, "reward"));
        quest->rewardCategory = asciiLower(stringOr(*entry, "rewardcategory"));
        quest->rewardType = asciiLower(stringOr(*entry, "rewardtype", "activate"));
        quest->display = integerOr(*entry, "display");
        quest->format = asciiLower(stringOr(*entry, "format"));
        // Needs quest->key, which is part of the progress key, to be set already.
        quest->state = progress_.getInt(progressKey(*quest), kQuestPending);
        // Keys that differ only in case share one slot, and the entry visited later replaces the
        // earlier one.
        const std::string stored = quest->key;
        quests_[stored] = std::move(quest);
    });
}

void QuestManager::clear() {
    quests_.clear();
    levelQuests_.clear();
    resultText_.clear();
}

void QuestManager::loadProgress() {
    // The level's list is not rebuilt here, so selectForLevel has to follow for it to match the
    // new states.
    for (auto& [key, quest] : quests_) quest->state = progress_.getInt(progressKey(*quest), kQuestPending);
}

void QuestManager::selectForLevel(int level) {
    level_ = level;
    levelQuests_.clear();
    resultText_.clear();
    for (auto& [key, quest] : quests_) {
        // Both limits count: 3 to 5 offers the quest at levels 3, 4 and 5. A failed quest is
        // offered again, a complete one is not.
        if (quest->minLevel <= level && level <= quest->maxLevel && quest->state != kQuestComplete) {
            levelQuests_.push_back(quest.get());
        }
    }
}

double QuestManager::currentValue(const Quest& quest) const {
    return values_.getReal(quest.compvalue, 0);
}

void QuestManager::evaluate(Quest& quest) {
    // Keeps a reward from being paid twice when the same quest is judged again.
    if (quest.state == kQuestComplete) return;
    // The threshold was narrowed to float on loading, so the value is narrowed too; a double 0.1
    // would not equal the float 0.1.
    const bool met = compareByFlags(narrowToFloat(currentValue(quest)), quest.threshold, quest.compare);
    quest.state = met ? kQuestComplete : kQuestFailed;
    if (!met || quest.reward.empty()) return;
    if (quest.rewardType == "reveal") {
        upgrades_.reveal(quest.reward, quest.rewardCategory);
    } else if (quest.rewardType == "activate") {
        upgrades_.grant(quest.reward, quest.rewardCategory, true, nullptr);
    } else if (quest.rewardType == "money") {
        // A reward that yields no number, or none above 0, pays nothing, yet the quest stays
        // complete.
        const float amount = narrowToFloat(leadingNumber(quest.reward).value_or(0));
        if (amount > 0) values_.add(kWorthValue, amount, 0, false);
    }
}

std::string QuestManager::endOfLevelText() {
    // Every reward is paid before a line is built, so the lines see the upgrades that the level won.
    for (Quest* quest : levelQuests_) evaluate(*quest);
    resultText_.clear();
    for (Quest* quest : levelQuests_) {
        // Failures are stored as well as successes; evaluate has replaced a pending state by now.
        progress_.setInt(progressKey(*quest), quest->state);
        const std::string line = resultLine(*quest);
        if (line.empty()) continue;
        if (!resultText_.empty()) resultText_ += '\n';
        resultText_ += line;
    }
    return resultText_;
}

std::string QuestManager::resultLine(const Quest& quest) const {
    if (quest.state != kQuestComplete) return text("quest_failed_info", {text(quest.name)});
    if (quest.rewardType == "money") return text("quest_complete_info", {text(quest.name), "$" + quest.reward});
    const Upgrade* upgrade = upgrades_.find(quest.reward, quest.rewardCategory);
    if (!upgrade) return {};
    return text("quest_complete_info",
                {text(quest.name), text(upgrade->attribute("header")), text(upgrade->attribute("content"))});
}

int QuestManager::liveStatus(const Quest& quest) const {
    const float value = narrowToFloat(currentValue(quest));
    const bool met = compareByFlags(value, quest.threshold, quest.compare);
    // Below the threshold nothing is decided, even if the comparison holds. For a quest to stay
    // under 100, a value of 80 gives 0 and 120 gives 2; for one to reach 100, a value of 100 gives
    // 1.
    if (!(value >= quest.threshold)) return 0;
    return met ? 1 : 2;
}

std::string QuestManager::statusText(const Quest& quest) const {
    switch (liveStatus(quest)) {
        case 1: return text("quest_complete");
        case 2: return text("quest_failed");
        default: break;
    }
    const std::string target = std::to_string(saturate(quest.threshold)) + " " + quest.units;
    // With a value of 12 and a threshold of 50 this shows "12/50" and then the units.
    if (quest.display == 0) return std::to_string(values_.getInt(quest.compvalue, 0)) + "/" + target;
    if (quest.display == 1) return (quest.format == "currency" ? "$" : "") + target;
    return text("quest_pending");
}

std::string QuestManager::displayName(const Quest& quest) const {
    return quest.name.empty() ? std::string() : text(quest.name);
}

std::string QuestManager::text(std::string_view key, const std::vector<std::string>& arguments) const {
    // Without a lookup the key itself is shown and the arguments are dropped.
    return textLookup ? textLookup(key, arguments) : std::string(key);
}

std::string QuestManager::progressKey(const Quest& quest) const {
    return "quest." + quest.key;
}

}  // namespace kestrel::games::zephyr
