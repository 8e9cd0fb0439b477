/*
 * Runs the input as a Lua script and hands the table it leaves in the global quests to a quest
 * manager, built on a fresh progress, value and upgrade store. The keys are checked once after
 * loading, the states after each of three level ends.
 */
#include <cstdlib>
#include <string>

#include "base/bytes.h"
#include "base/text.h"
#include "games/zephyr/rules/managed_value_store.h"
#include "games/zephyr/rules/progress_store.h"
#include "games/zephyr/rules/quest_manager.h"
#include "games/zephyr/rules/upgrade_store.h"
#include "lua/auxiliary.h"
#include "script/lua_style.h"
#include "support/lua/sandbox.h"

using namespace kestrel;
using namespace kestrel::games::zephyr;

// A quests script of any text: the table it leaves is read, judged over three levels and paid, with keys stored
// lower-cased and states among the three.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source = asText({data, size});
    // A precompiled Lua chunk starts with the escape byte, so this keeps the run to source text.
    if (source.starts_with('\033')) return 0;
    test::Sandbox sandbox;
    if (sandbox.run(source) != 0) return 0;
    lua_State* L = sandbox.thread();
    lua_getglobal(L, "quests");
    if (!lua_istable(L, -1)) return 0;

    ProgressStore progress;
    ManagedValueStore values(progress);
    // This value and the upgrade below give a script something that exists to refer to.
    values.set("served", 10, false);
    UpgradeStore upgrades(progress);
    upgrades.setupLocation("fuzz", 1, asBytes(R"(<u><upgrade name="a"><header>h</header></upgrade></u>)"), -1, -1,
                           false, {}, nullptr);
    QuestManager quests(progress, values, upgrades);
    quests.textLookup = [](std::string_view key, const std::vector<std::string>& arguments) {
        return std::string(key) + std::to_string(arguments.size());
    };
    {
        // The table is on top of the stack, so lua_gettop gives its absolute index, which stays
        // right while loading pushes more values.
        const script::LuaStyle style(L, lua_gettop(L), nullptr, script::LuaStyle::Fallback::kNone);
        quests.loadFromTable(style);
    }
    for (const auto& [key, quest] : quests.quests()) {
        if (key != asciiLower(key) || key != quest->key) std::abort();
    }
    // The quests are not loaded again between levels, so each level starts from the states that
    // the one before left.
    for (int level = 0; level < 3; ++level) {
        quests.selectForLevel(level);
        for (const Quest* quest : quests.levelQuests()) {
            quests.statusText(*quest);
            quests.displayName(*quest);
        }
        quests.endOfLevelText();
        for (const auto& [key, quest] : quests.quests()) {
            // The test counts on the pending state being the lowest number and the failed state
            // the highest.
            if (quest->state < kQuestPending || quest->state > kQuestFailed) std::abort();
        }
    }
    return 0;
}
