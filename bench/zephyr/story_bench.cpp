/*
 * Measures how much the rules add to the plain reading of their data: 200 upgrades against parsing
 * their XML, and 200 quests against a walk of their Lua table. Both cases generate their source,
 * load it once and check the number of entries before timing, so that a load that yields nothing
 * cannot pass as a fast one. The goals are 10 times the parse and 12 times the walk.
 */
#include <stdexcept>
#include <string>

#include "assets/xml_document.h"
#include "base/format.h"
#include "bench/support/bench.h"
#include "games/zephyr/rules/managed_value_store.h"
#include "games/zephyr/rules/progress_store.h"
#include "games/zephyr/rules/quest_manager.h"
#include "games/zephyr/rules/upgrade_store.h"
#include "lua/helpers.h"
#include "lua/lua_state.h"
#include "script/lua_style.h"

namespace kestrel::bench {
namespace {

// Shared by both cases: 200 quests, or five categories of 40 upgrades.
constexpr int kEntries = 200;

/// A location of five categories, each upgrade needing the one before it and changing two objects.
std::string locationFile() {
    std::string xml = "<upgrades>";
    for (int category = 0; category < 5; ++category) {
        xml += format("<upgradetype type='c%d'>", category);
        for (int i = 0; i < kEntries / 5; ++i) {
            // Upgrade 12 costs 112, has a minlevel of 2 and an enabled value of 52, and requires
            // u11. The names start again at u0 in each category.
            xml += format("<upgrade name='u%d'><cost>%d</cost><minlevel>%d</minlevel><enabled>%d</enabled>", i, 100 + i,
                          i % 10, 40 + i);
            // The first upgrade of a category has none before it to require.
            if (i > 0) xml += format("<requires>u%d</requires>", i - 1);
            xml += format(
                "<header>h%d</header><content>c%d</content><object name='o%d' asset='a' state='s'/>"
                "<object name='p%d' state='t'/></upgrade>",
                i, i, i, i);
        }
        xml += "</upgradetype>";
    }
    return xml + "</upgrades>";
}

void measureUpgradeLoad() {
    const std::string file = locationFile();
    // The store is built on the progress, which is therefore declared first and outlives it.
    games::zephyr::ProgressStore progress;
    games::zephyr::UpgradeStore store(progress);
    const Work load = [&] { store.setupLocation("iquitos", 5, asBytes(file), -1, 5, false, {}, nullptr); };
    const Work parse = [&] {
        assets::XmlDocument document;
        if (!document.loadBytes(asBytes(file))) throw std::logic_error("the file does not parse");
    };
    load();
    if (store.category("c0").size() != kEntries / 5) throw std::logic_error("the upgrades did not load");
    compare("zephyr: a location's upgrades / parsing their file", load, parse, 10);
}

void measureQuestLoad() {
    std::string source = "quests = {";
    for (int i = 0; i < kEntries; ++i) {
        // Quest 75 gets levels 15 to 18 and a threshold of 75; the remainder keeps minlevel below
        // 60.
        source += format(
            "Q%d = {name='q%d', minlevel=%d, maxlevel=%d, threshold=%d, compare='greaterthan+equal', "
            "compvalue='v%d', reward='r%d', rewardcategory='C', rewardtype='Money'},",
            i, i, i % 60, i % 60 + 3, i, i, i);
    }
    // Lua accepts the comma that the last entry leaves before the brace.
    source += "}";
    script::LuaState lua;
    if (script::tryRun(lua.L, source, "=quests", 0)) throw std::logic_error("the quests do not run");
    // The table stays on the stack for as long as the style made with its index is read.
    lua_getglobal(lua.L, "quests");
    const script::LuaStyle style(lua.L, lua_gettop(lua.L), nullptr, script::LuaStyle::Fallback::kNone);

    games::zephyr::ProgressStore progress;
    games::zephyr::ManagedValueStore values(progress);
    games::zephyr::UpgradeStore upgrades(progress);
    games::zephyr::QuestManager quests(progress, values, upgrades);
    const Work load = [&] { quests.loadFromTable(style); };
    // The least any reader does: visit each entry and read two of its keys.
    double sink = 0;
    const Work walk = [&] {
        style.forEachEntry([&](const std::string&, const ui::Style* entry, const std::optional<std::string>&) {
            if (!entry) return;
            sink += entry->number("threshold").value_or(0);
            sink += static_cast<double>(entry->string("name").value_or("").size());
        });
    };
    load();
    if (quests.quests().size() != kEntries) throw std::logic_error("the quests did not load");
    compare("zephyr: the quests table / walking it for two keys", load, walk, 12);
    // One walk adds 19,900 in thresholds and 690 in name lengths, so a sum of 0 means that no key
    // was read.
    if (sink == 0) throw std::logic_error("nothing was read");
}

const Registration kUpgradeLoad(measureUpgradeLoad);
const Registration kQuestLoad(measureQuestLoad);

}  // namespace
}  // namespace kestrel::bench
