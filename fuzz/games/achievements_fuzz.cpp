#include <cstdlib>
#include <string>

#include "base/bytes.h"
#include "base/text.h"
#include "games/zephyr/rules/achievements.h"
#include "games/zephyr/rules/managed_value_store.h"
#include "games/zephyr/rules/progress_store.h"

using namespace kestrel::games::zephyr;

// Whatever the file holds: names are stored lower-cased, a check earns each achievement at most once, acquiring all
// earns every one that the progress can hold, and releasing all leaves none earned.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ProgressStore progress;
    ManagedValueStore values(progress);
    Achievements achievements(progress, values);
    if (!achievements.load(kestrel::asText({data, size}))) {
        if (!achievements.categories().empty()) std::abort();
        return 0;
    }
    std::size_t count = 0;
    for (const auto& [category, list] : achievements.categories()) {
        for (const auto& [name, achievement] : list) {
            if (name != kestrel::asciiLower(name) || achievement.name != name || achievement.category != category) {
                std::abort();
            }
            values.set(achievement.value, achievement.threshold + 1, false);
            // The progress holds no key with '=' in it, so such an achievement is never earned.
            if (name.find('=') == std::string::npos) ++count;
        }
    }
    const std::vector<std::string> earned = achievements.check("");
    if (earned.size() > count || !achievements.check("").empty()) std::abort();
    if (achievements.takeNewlyEarned() != earned) std::abort();
    achievements.medalsText();
    achievements.acquireAll();
    if (achievements.earnedNames().size() != count) std::abort();
    achievements.releaseAll();
    if (!achievements.earnedNames().empty()) std::abort();
    return 0;
}
