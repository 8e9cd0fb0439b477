#include <cstdlib>

#include "base/bytes.h"
#include "games/zephyr/rules/level_records.h"
#include "games/zephyr/rules/managed_value_store.h"
#include "games/zephyr/rules/progress_store.h"

using namespace kestrel::games::zephyr;

// Whatever levels/goals.xml holds, a file that does not parse leaves every goal 0, levels outside the story read 0,
// and a result on any level can be recorded.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ProgressStore progress;
    ManagedValueStore values(progress);
    LevelRecords levels(progress, values);
    const bool parsed = levels.loadGoals(kestrel::asText({data, size}));
    for (int level = kFirstLevel - 2; level <= kLastLevel + 2; ++level) {
        const int goal = levels.goalScore(level);
        const int mastery = levels.masteryScore(level);
        const bool outside = level < kFirstLevel || level > kLastLevel;
        if ((!parsed || outside) && (goal != 0 || mastery != 0)) std::abort();
        levels.recordResult(level, goal);
        levels.recordResult(level, mastery + 1.5);
        if (outside && (levels.levelStatus(level) != 0 || levels.bestScore(level) != 0)) std::abort();
    }
    return 0;
}
