#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kestrel::games::zephyr {

class ManagedValueStore;
class ProgressStore;

inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 60;
inline constexpr int kLevelsPerLocation = 10;

/// The story's locations, ten levels each, in the order they are played.
inline constexpr std::string_view kLocations[] = {"iquitos",  "grytviken", "namche",
                                                  "krakatoa", "kamchatka", "gaberoun"};

/// The location of a story level; empty outside the levels.
std::string_view locationOfLevel(int level);

struct LevelGoal {
    int goal = 0;
    int mastery = 0;
};

/// What one score earned on a level.
struct LevelResult {
    enum Status { kNotPassed = 0, kPassed = 1, kMastered = 2 };

    /// Of this score alone.
    int status = kNotPassed;
    /// The part of the score that the player had not earned on this level before.
    double gain = 0;
};

/// The goals of the story levels, and the player's results: per level in the progress, the current and highest level
/// as the saved managed values "current_level" and "highest_level". Levels outside 1 to 60 read 0 and change nothing.
class LevelRecords {
public:
    LevelRecords(ProgressStore& progress, ManagedValueStore& values) : progress_(progress), values_(values) {}

    /// The text of levels/goals.xml. False when it does not parse; the goals are then all 0.
    bool loadGoals(std::string_view text);
    int goalScore(int level) const;
    int masteryScore(int level) const;

    int levelStatus(int level) const;
    double bestScore(int level) const;
    /// Erases the level's entry when both are 0.
    void setRecord(int level, int status, double best);
    LevelResult recordResult(int level, double score);

    int currentLevel() const;
    void setCurrentLevel(int level);
    /// After a passed level, it becomes the highest and the next one is current. There is no last level to stop at.
    void advanceLevel();
    /// Marks the levels up to `n` passed and those after it not passed, keeping their best scores. Unless `force`,
    /// only a higher level than the highest so far.
    void setHighestLevel(int n, bool force);

    double locationCash(int level) const;
    void setLocationCash(int level, double cash);
    void setCurrentLocationCash(double cash);

private:
    static std::string levelKey(int level);

    ProgressStore& progress_;
    ManagedValueStore& values_;
    std::array<LevelGoal, kLastLevel + 1> goals_{};
};

}  // namespace kestrel::games::zephyr
