/*
 * Connects the scripts to the world's achievement rules and its reward pop-ups. A check records
 * what was earned in the achievements' newly earned list, and the notifier is then asked to show
 * it; the close condition passes through unchanged except for being limited to the range of int.
 */
#include "base/numbers.h"
#include "games/zephyr/natives/natives.h"
#include "games/zephyr/zephyr_world.h"
#include "script/native.h"

// Checking achievements and showing and dismissing their pop-ups.
namespace kestrel::games::zephyr {
namespace {

int checkAllAchievements(script::NativeCall& call) {
    const std::string category = call.string(1);
    const bool show = call.boolean(2);
    const int closeCondition = saturate(call.number(3));
    ZephyrWorld* world = findZephyrWorld(call.context());
    if (!world) return 0;
    world->achievements.check(category);
    // Tests the whole list of newly earned names, not the result of this check. Names left over
    // from an earlier check with `show` off therefore bring up the notifier now.
    if (show && !world->achievements.newlyEarned().empty()) world->rewardNotifier.show(closeCondition);
    return 0;
}

int showNewAchievements(script::NativeCall& call) {
    const int closeCondition = saturate(call.number(1));
    if (ZephyrWorld* world = findZephyrWorld(call.context())) world->rewardNotifier.show(closeCondition);
    return 0;
}

int hideNotification(script::NativeCall& call) {
    if (ZephyrWorld* world = findZephyrWorld(call.context())) world->rewardNotifier.dismissAll();
    return 0;
}

constexpr script::Native kAchievementNatives[] = {{"CheckAllAchievements", checkAllAchievements},
                                                  {"ShowNewAchievements", showNewAchievements},
                                                  {"HideNotification", hideNotification}};

}  // namespace

void bindAchievementNatives(lua_State* L, script::ScriptContext& context) {
    script::registerNatives(L, context, kAchievementNatives);
}

}  // namespace kestrel::games::zephyr
