/*
 * Keeps each story level's result as a "status,best" text in the progress, and the current and
 * highest level as managed values. The goals must be loaded before a score is recorded: while they
 * are 0, every score from 0 up counts as mastered. advanceLevel relies on the status that
 * recordResult has stored, so it comes after it.
 */
#include "games/zephyr/rules/level_records.h"

#include <algorithm>

#include "assets/xml_document.h"
#include "base/format.h"
#include "base/text.h"
#include "games/zephyr/rules/managed_value_store.h"
#include "games/zephyr/rules/progress_store.h"

namespace kestrel::games::zephyr {
namespace {

constexpr std::string_view kCurrentLevel = "current_level";
constexpr std::string_view kHighestLevel = "highest_level";

bool isLevel(int level) {
    return level >= kFirstLevel && level <= kLastLevel;
}

std::string cashKey(int level) {
    // The ten levels of a location share one key: levels 1 to 10 all use "cash.iquitos". Callers
    // check the level first, as any other would give the bare "cash.".
    return "cash." + std::string(locationOfLevel(level));
}

}  // namespace

std::string_view locationOfLevel(int level) {
    // Level 10 gives 9 / 10 = 0 and level 11 gives 10 / 10 = 1, so a location ends on its tenth
    // level.
    return isLevel(level) ? kLocations[(level - 1) / kLevelsPerLocation] : std::string_view();
}

std::string LevelRecords::levelKey(int level) {
    return "level." + std::to_string(level);
}

bool LevelRecords::loadGoals(std::string_view text) {
    goals_.fill({});
    assets::XmlDocument document;
    if (!document.load(asBytes(text))) return false;
    for (const pugi::xml_node node : document.root().children("levelgoal")) {
        const int level = leadingInteger(node.attribute("level").value());
        // Also guards the array index: goals_ has 61 slots, and slot 0 stays unused.
        if (!isLevel(level)) continue;
        goals_[level] = {leadingInteger(node.attribute("goal").value()),
                         leadingInteger(node.attribute("mastery").value())};
    }
    return true;
}

int LevelRecords::goalScore(int level) const {
    return isLevel(level) ? goals_[level].goal : 0;
}

int LevelRecords::masteryScore(int level) const {
    return isLevel(level) ? goals_[level].mastery : 0;
}

int LevelRecords::levelStatus(int level) const {
    if (!isLevel(level)) return 0;
    // The number ends at the comma, so "2,1500" reads as status 2.
    return leadingInteger(progress_.getString(levelKey(level), "0,0"));
}

double LevelRecords::bestScore(int level) const {
    if (!isLevel(level)) return 0;
    const std::string text = progress_.getString(levelKey(level), "0,0");
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return 0;
    return leadingNumber(std::string_view(text).substr(comma + 1)).value_or(0);
}

void LevelRecords::setRecord(int level, int status, double best) {
    // A NaN best counts as a score, as it is not 0.
    if (status != 0 || best != 0) {
        progress_.setString(levelKey(level), format("%d,%.17g", status, best));
    } else {
        progress_.erase(levelKey(level));
    }
}

LevelResult LevelRecords::recordResult(int level, double score) {
    if (!isLevel(level)) return {};
    LevelResult result;
    if (score >= goals_[level].mastery) {
        result.status = LevelResult::kMastered;
    } else if (score >= goals_[level].goal) {
        result.status = LevelResult::kPassed;
    }
    const int oldStatus = levelStatus(level);
    const double oldBest = bestScore(level);
    // A level not yet passed yields the whole score, whatever best is stored. With a goal of 1000,
    // a failed 800 followed by 1200 gains 1200; a later 1500 gains 300, and a lower score gains 0.
    result.gain = oldStatus == 0 ? score : std::max(score - oldBest, 0.0);
    // Status and best rise independently and never drop here. The old ones had to be read before
    // this line replaces them.
    setRecord(level, std::max(oldStatus, result.status), std::max(score, oldBest));
    return result;
}

int LevelRecords::currentLevel() const {
    return values_.getInt(kCurrentLevel, 0);
}

void LevelRecords::setCurrentLevel(int level) {
    // This reaches the progress only if values.xml declares the value as saved; saveValue skips
    // the others.
    values_.set(kCurrentLevel, level, true);
}

void LevelRecords::advanceLevel() {
    const int current = currentLevel();
    // Levels outside the range read status 0, so once level 60 has moved the current level to 61,
    // further calls stop here.
    if (levelStatus(current) == 0) return;
    setHighestLevel(current, false);
    values_.set(kCurrentLevel, static_cast<double>(current) + 1, true);
}

void LevelRecords::setHighestLevel(int n, bool force) {
    if (!force && values_.getInt(kHighestLevel, 0) >= n) return;
    values_.set(kHighestLevel, n, true);
    // All levels are visited because a forced call may lower the mark. Going from 12 to 3 resets
    // levels 4 and up to status 0, while a mastered level 2 keeps its status. A reset level with a
    // best of 0 loses its entry in setRecord.
    for (int level = kFirstLevel; level <= kLastLevel; ++level) {
        const int status = levelStatus(level);
        if (level <= n && status == 0) setRecord(level, LevelResult::kPassed, bestScore(level));
        if (level > n && status != 0) setRecord(level, LevelResult::kNotPassed, bestScore(level));
    }
}

double LevelRecords::locationCash(int level) const {
    return isLevel(level) ? progress_.getDouble(cashKey(level), 0) : 0;
}

void LevelRecords::setLocationCash(int level, double cash) {
    if (isLevel(level)) progress_.setDouble(cashKey(level), cash);
}

void LevelRecords::setCurrentLocationCash(double cash) {
    setLocationCash(currentLevel(), cash);
}

}  // namespace kestrel::games::zephyr
