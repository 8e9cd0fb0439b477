/*
 * Runs tutorials loaded from Lua tables against a small shop scene and checks which of them start,
 * how their steps move on, what they dim or let through, and what they leave in the progress store
 * and the state map. The fixture starts the module, opens the shop and loads the table before a
 * test body runs, so a test begins with no tutorial started. A test then starts one by name or by
 * trigger and feeds it clicks, messages or object notifications. Fades take time: tests advance
 * 600 ms before they expect a step to react, and 700 ms before they expect the window to be gone.
 * Stored progress outlives resetAll(), which the tests on repeated starts depend on.
 */
#include "games/zephyr/story/tutorial.h"

#include <gtest/gtest.h>

#include "games/zephyr/module.h"
#include "games/zephyr/scene/button.h"
#include "games/zephyr/sprites/effects.h"
#include "games/zephyr/sprites/sprite_window.h"
#include "games/zephyr/story/tutorial_manager.h"
#include "games/zephyr/story/tutorial_spider.h"
#include "games/zephyr/story/tutorial_window.h"
#include "games/zephyr/zephyr_world.h"
#include "gfx/texture_cache.h"
#include "lua/helpers.h"
#include "script/lua_style.h"
#include "support/gfx/images.h"
#include "support/script/script_fixture.h"
#include "support/ui/input.h"
#include "ui/map_style.h"
#include "ui/message.h"
#include "ui/window_manager.h"

namespace kestrel::test {
namespace {

using games::zephyr::Tutorial;
using games::zephyr::TutorialManager;
using games::zephyr::TutorialWindow;
using games::zephyr::VSprite;
using games::zephyr::VSpriteWindow;

/// Steps: 1 tells and waits for a click anywhere; 2 waits for a click on the oven; 3 tells again.
constexpr std::string_view kTutorials = R"({
    intro = {
        modes = {0, 2}, minlevel = 2, maxlevel = 4,
        skip = {name = 'skip', x = 710, y = 555, assets = {face = {{file = 'red.png', anim = false}}}},
        steps = {
            {w = 200, h = 80, x = 10, y = 10, highlight_objects = {'table'}},
            {w = 200, h = 80, x = 10, y = 10, trigger_objects = {{'oven', 1}}, skip = false},
            {w = 200, h = 80, x = 10, y = 10, dim = false},
        },
    },
    Later = {modes = {0}, tryonce = true, trigger_type = 'endless_start', steps = {{w = 0, h = 0}}},
    other = {modes = {0}, trigger_type = 'endless_start', trigger_object = 'x', steps = {{}}},
    style = {modes = {1}},
    gap = {modes = {0}, repeatable = true, steps = {{w = 1, h = 1}, 'not a step', {w = 1, h = 1}}},
    triggers = {modes = {0}, steps = {{trigger_objects = {{'oven', 0}, {'door', 2, action = false}, {'', 1}, 7}}}},
})";

class Tutorials : public ScriptFixture, public testing::Test {
protected:
    // The order matters: red.png has to exist before openShop() loads it for its sprites, and the
    // world that openShop() writes to is found only after the module has started. Level 3 lies
    // inside the range 2 to 4 that "intro" asks for.
    Tutorials() {
        assets.write("red.png", solidPng(20, 10, kRed));
        start(games::zephyr::module());
        openShop();
        load(kTutorials);
        tutorials().level = 3;
        takeLog();
    }

    games::zephyr::ZephyrWorld& world() { return *games::zephyr::findZephyrWorld(context); }
    TutorialManager& tutorials() { return world().tutorials; }
    // Keys are stored in lower case, so the table's "Later" is reached as "later"; at() throws for
    // a name that was not loaded.
    Tutorial& tutorial(const std::string& name) { return *tutorials().tutorials.at(name); }

    /// A sprite window standing in for the shop floor, with three roots.
    void openShop() {
        // The shop goes into whichever modal is on top at the time of the call. A second call
        // after a PushModal therefore builds another shop that lives and dies with that modal.
        auto* shop = static_cast<VSpriteWindow*>(
            manager.topModal()->addChild(std::make_unique<VSpriteWindow>(manager, context)));
        shop->name = "shop";
        shop->rect = {0, 0, 800, 600};
        // Called by hand because the window is added directly and not built from a style.
        shop->postChildrenInit(ui::MapStyle{});
        // The roots stand 200 pixels apart with images 20 pixels wide, so they cannot overlap: a
        // click at 100,100 is meant for the oven and one at 500,100 for the door.
        for (const auto& [name, x] : {std::pair{"oven", 100.0F}, {"table", 300.0F}, {"door", 500.0F}}) {
            auto sprite = std::make_shared<VSprite>(context, name);
            sprite->setImage(textures.loadTexture("red.png"));
            sprite->x = x;
            sprite->y = 100;
            sprite->clickable = true;
            shop->scene().addSprite(sprite);
        }
        shopId = shop->id;
        // The manager finds the shop by this id, so it has to be set before shopScene() or root()
        // is used.
        tutorials().shopWindowId = shopId;
    }
    // Looks the scene up again on each call, so after another openShop() it is the newest shop's
    // scene and not the first one's.
    games::zephyr::SpriteScene& shopScene() { return *tutorials().shopScene(); }
    VSprite& root(const std::string& name) { return *shopScene().findSprite(name); }

    void load(std::string_view table) {
        // Remembers the stack height so that the table left by the script can be dropped again at
        // the end.
        const int top = lua_gettop(L);
        // A failing assertion leaves only load(); the calling test carries on with whatever was
        // loaded before.
        ASSERT_EQ(script::tryRun(L, "return " + std::string(table), "=tutorials", 1), std::nullopt);
        {
            // The inner block ends the style's life before lua_settop() removes the table that it
            // reads from the stack.
            const script::LuaStyle style(L, -1, &context.lua, script::LuaStyle::Fallback::kNone);
            tutorials().loadFromTable(style);
        }
        lua_settop(L, top);
    }

    // Gives null both when no window has that name and when the window found is of another type.
    TutorialWindow* window() { return dynamic_cast<TutorialWindow*>(manager.findByName("tutorial_window")); }
    // The fallback "(none)" tells a key that was never stored from one stored as 0.
    std::string stored(const std::string& key) { return world().progress.getString(key, "(none)"); }
    std::string state(const std::string& key) {
        // Uses find() because operator[] would add the key that is being asked about.
        const auto found = world().stateMap.find(key);
        return found == world().stateMap.end() ? "(none)" : found->second;
    }

    /// Scenes follow the pointer at their ticks, so the pointer rests a moment before the click. Fades show their
    /// alpha only once drawn.
    void clickAt(float x, float y) {
        draw();
        moveMouse(manager, x, y);
        advance(40);
        click(x, y);
    }

    ui::WindowId shopId = 0;
};

TEST_F(Tutorials, LoadEveryTableEntryUnderItsLowerCaseKey) {
    std::vector<std::string> names;
    for (const auto& [name, loaded] : tutorials().tutorials) names.push_back(name);
    // The names come out in alphabetical order, with "Later" in lower case. "style" has no steps
    // and still gets an entry, so it is an ordinary tutorial name at this level.
    EXPECT_EQ(names, (std::vector<std::string>{"gap", "intro", "later", "other", "style", "triggers"}));

    const Tutorial& intro = tutorial("intro");
    EXPECT_EQ(intro.modes, (std::set<int>{0, 2}));
    EXPECT_EQ(intro.minlevel, 2);
    EXPECT_EQ(intro.maxlevel, 4);
    EXPECT_EQ(intro.stepCount(), 3);
    ASSERT_TRUE(intro.skipButton);
    EXPECT_EQ(intro.skipButton->name, "skip");
    EXPECT_TRUE(intro.step(1)->clickAny) << "no duration and nothing to listen to";
    EXPECT_FALSE(intro.step(2)->clickAny);
    // Without a maxlevel the limit is the largest 32-bit int, which is why later tests can run
    // this tutorial at level 99.
    EXPECT_EQ(tutorial("later").maxlevel, 2147483647);

    // The second of the three list entries is a string. It yields no step, yet the last one keeps
    // number 3, so two steps are held while the count is 3.
    EXPECT_EQ(tutorial("gap").steps.size(), 2u);
    EXPECT_EQ(tutorial("gap").stepCount(), 3) << "a gap keeps the numbering";

    const auto& step = *tutorial("triggers").step(1);
    // Of the four trigger entries, the one with an empty name and the bare 7 leave nothing behind.
    // The door is listened to with its code 2 although it may not be acted on.
    EXPECT_EQ(step.actions, (std::map<std::string, int>{{"door", 2}, {"oven", 0}}));
    EXPECT_EQ(step.listenObjects, (std::set<std::string>{"door", "oven"}));
    EXPECT_EQ(step.allowObjects, (std::set<std::string>{"oven"})) << "action = false keeps the door out";
    // An unknown name gives -1 and not 0, because 0 is a code that an object can really have, as
    // the oven does here.
    EXPECT_EQ(step.actionCode("table"), -1);
}

TEST_F(Tutorials, StartOnlyWhereTheirRulesAllow) {
    struct Case {
        const char* name;
        int mode;
        int level;
        int savedState;
        bool starts;
    };
    // Taken against "intro": mode 1 is not in {0, 2}, levels 1 and 5 fall outside 2 to 4, and
    // state 3 means completed. State 1, merely seen, stops "later" because of its tryonce but not
    // "intro", while the repeatable "gap" starts even from state 3. "Intro" fails since start()
    // wants the lower-case key. 257 starts although it is greater than 3.
    const Case cases[] = {
        {"intro", 0, 3, 0, true},  {"intro", 2, 4, 1, true},  {"intro", 1, 3, 0, false},  {"intro", 0, 1, 0, false},
        {"intro", 0, 5, 0, false}, {"intro", 0, 3, 3, false}, {"Intro", 0, 3, 0, false},  {"later", 0, 99, 1, false},
        {"later", 0, 99, 0, true}, {"gap", 0, 3, 3, true},    {"intro", 0, 3, 257, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(c.mode) + " level " + std::to_string(c.level) +
                     " state " + std::to_string(c.savedState));
        world().gameMode = c.mode;
        tutorials().level = c.level;
        // All cases share one world and a start stores state of its own, so the saved state is
        // rewritten for every tutorial before each case.
        for (const auto& [name, loaded] : tutorials().tutorials)
            world().progress.setInt("tutorial." + name, c.savedState);
        // Tutorials keep their state in memory; without this call they would not see the values
        // just written.
        tutorials().loadProgress();
        tutorials().start(c.name);
        EXPECT_EQ(tutorials().running != nullptr, c.starts);
        // Ends the run and gives its window time to close, so that the next case does not meet a
        // tutorial still running.
        tutorials().resetAll();
        advance(100);
        settle();
    }
}

TEST_F(Tutorials, DimTheShopAndLetThroughOnlyTheirObjects) {
    tutorials().start("intro");
    ASSERT_TRUE(tutorials().isRunning());
    // State 1 is stored at the start, not at the end, so a tutorial that is broken off still
    // counts as seen.
    EXPECT_EQ(stored("tutorial.intro"), "1");
    EXPECT_EQ(state("TutorialTime_0"), "1");
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->parent, manager.topModal());
    EXPECT_TRUE(shopScene().inputBlocked);
    advance(600);

    // Step 1 takes a click anywhere, and the click goes no further.
    ASSERT_EQ(tutorial("intro").index, 1);
    EXPECT_NE(window()->describe().find(" tutorial=intro step=1/3"), std::string::npos) << window()->describe();
    // This is the door's position. The index ends at exactly 2, so one click is worth one step.
    clickAt(500, 100);
    ASSERT_EQ(tutorial("intro").index, 2);
    advance(600);

    // Step 2 waits for the oven: the door is dimmed and refuses clicks.
    EXPECT_EQ(shopScene().inputWhitelist.size(), 1u);
    EXPECT_FALSE(tutorial("intro").skipButton->visible);
    EXPECT_NE(window()->describe().find(" dim=0.50"), std::string::npos) << window()->describe();
    // The same point that moved step 1 on does nothing now, because step 2 names its trigger
    // object and so no longer takes a click anywhere.
    clickAt(500, 100);
    EXPECT_EQ(tutorial("intro").index, 2);
    clickAt(100, 100);
    EXPECT_EQ(tutorial("intro").index, 3);
    advance(600);

    // Step 3 has no trigger objects, so an empty spot of the shop will do.
    clickAt(400, 400);
    EXPECT_TRUE(tutorial("intro").finished);
    // Completion raises the stored state from 1 to 3 at once, while the window is still there to
    // fade out.
    EXPECT_EQ(stored("tutorial.intro"), "3");
    advance(700);
    settle();
    EXPECT_EQ(window(), nullptr) << "faded out and gone";
    EXPECT_EQ(tutorials().running, nullptr);
    EXPECT_FALSE(shopScene().inputBlocked);
    EXPECT_TRUE(shopScene().inputWhitelist.empty());
    EXPECT_EQ(state("TutorialTime_0"), "0");
    // "0" marks an end by completion; the skipping test gets "1" for the same key.
    EXPECT_EQ(state("TutorialEnd"), "0");

    // Resetting leaves the stored state 3 alone, and that is what refuses the second start.
    tutorials().resetAll();
    tutorials().start("intro");
    EXPECT_EQ(tutorials().running, nullptr) << "a completed tutorial does not come back";
}

TEST_F(Tutorials, StoreTheSwitchWhenSkipped) {
    tutorials().start("intro");
    advance(600);
    // These are the x and y of the skip button in the table. Step 1 also takes a click anywhere,
    // but the button wins: the tutorial finishes instead of going to step 2.
    clickAt(710, 555);
    // The switch is one setting for all tutorials, not one for each.
    EXPECT_EQ(stored("tutorials.show"), "0");
    EXPECT_TRUE(tutorial("intro").finished);
    EXPECT_EQ(stored("tutorial.intro"), "1") << "skipped, not completed";
    advance(700);
    settle();
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(state("TutorialEnd"), "1");

    // Switched off, a tutorial only counts as seen.
    tutorials().start("later");
    EXPECT_EQ(tutorials().running, nullptr);
    EXPECT_EQ(stored("tutorial.later"), "1");
}

TEST_F(Tutorials, HoldAMoveBackUntilItsFadeAndDelayAreOver) {
    load(R"({d = {modes = {0}, steps = {{w = 10, h = 10, delay = 2000}, {w = 10, h = 10}}}})");
    tutorials().start("d");
    Tutorial& d = tutorial("d");
    // Called directly, with no time passed since the start, so the request falls into the fade-in.
    d.advance();
    EXPECT_TRUE(d.waiting) << "asked during the fade-in";
    advance(600);
    EXPECT_EQ(d.index, 1) << "the request made at the end of the fade starts the delay";
    // That makes 2100 ms since the start. A delay counted from the start would have run out at
    // 2000 ms; counted from the end of the fade it has not, and it runs out before the 2600 ms
    // reached below.
    advance(1500);
    EXPECT_EQ(d.index, 1);
    advance(500);
    EXPECT_EQ(d.index, 2) << "moved on without a further click";
}

TEST_F(Tutorials, ShareOneStateWithoutTheRepair) {
    // With the flag off, all tutorials share the key "tutorial.shared", so the 1 stored for
    // "later" is read back as the state of "other".
    world().fixbugs = false;
    tutorials().level = 99;
    tutorials().start("later");
    tutorials().resetAll();
    EXPECT_EQ(stored("tutorial.shared"), "1");
    tutorials().loadProgress();
    EXPECT_EQ(tutorial("other").state, 1) << "every tutorial reads the last state stored";
    EXPECT_EQ(timesLogged("[fix] F4"), 0);

    world().fixbugs = true;
    tutorials().loadProgress();
    // Back on its own key, "other" reads 0, since nothing was ever stored under that name.
    EXPECT_EQ(tutorial("other").state, 0);
}

TEST_F(Tutorials, RunOnlyTheFirstTutorialThatATriggerMatches) {
    tutorials().level = 99;
    // Both tutorials match: "later" names no trigger object and takes any, "other" asks for "x".
    // "later" comes first in key order, and the search stops once it runs.
    tutorials().fireTrigger("endless_start", "x");
    ASSERT_NE(tutorials().running, nullptr);
    EXPECT_EQ(tutorials().running->tutorialName, "later");
    EXPECT_EQ(stored("tutorial.other"), "(none)");
    tutorials().resetAll();

    // With the switch off nothing starts, so no running tutorial ends the search and it goes on to
    // "other".
    world().progress.setInt("tutorials.show", 0);
    tutorials().fireTrigger("endless_start", "x");
    EXPECT_EQ(stored("tutorial.other"), "1") << "switched off, every match is seen";
    tutorials().fireTrigger("endless_start", "y");
    tutorials().fireTrigger("customer_order", "x");
    EXPECT_EQ(tutorials().running, nullptr);
}

TEST_F(Tutorials, MoveOnWhenTheirObjectsAreUsedOrHaveWaited) {
    // Repeatable, so that it can be started twice. The codes decide what counts: 3 answers to an
    // object being used, 2 to its wait being over.
    load(R"({u = {modes = {0}, repeatable = true, steps = {
        {w = 10, h = 10, trigger_objects = {{'oven', 3}, {'door', 2}}},
        {w = 10, h = 10, trigger_objects = {{'door', 2}}},
        {w = 10, h = 10},
    }}})");
    tutorials().start("u");
    const Tutorial& u = tutorial("u");
    advance(600);
    ASSERT_EQ(u.index, 1);

    // Started again at once, the oven still holds the listener of the last run until its next tick.
    tutorials().resetAll();
    tutorials().start("u");
    games::zephyr::notifyTutorialUse(root("oven"));
    advance(600);
    EXPECT_EQ(u.index, 1) << "a listener taken off moves nothing";

    // Three notifications that must not count: the table is not named in this step, the door has
    // code 2 and so ignores being used, and true reports that its wait is still going on.
    games::zephyr::notifyTutorial(false, root("table"));
    games::zephyr::notifyTutorialUse(root("door"));
    games::zephyr::notifyTutorial(true, root("door"));
    EXPECT_EQ(u.index, 1) << "an object without a listener, the wrong code, a wait that goes on";
    games::zephyr::notifyTutorialUse(root("oven"));
    EXPECT_EQ(u.index, 2);
    advance(600);
    // With false the door's wait is over, which is what code 2 listens for.
    games::zephyr::notifyTutorial(false, root("door"));
    EXPECT_EQ(u.index, 3);
}

TEST_F(Tutorials, KeepTheirHighlightedRootsBrightAcrossSteps) {
    load(R"({t = {modes = {0}, steps = {
        {w = 1, h = 1, highlight_objects = {'oven', 'door'}},
        {w = 1, h = 1, highlight_objects = {'oven', 'table'}},
        {w = 1, h = 1, highlight_objects = {'oven'}},
        {w = 1, h = 1, dim = false}}}})");
    tutorials().start("t");
    auto& spider = *tutorial("t").spider;
    ASSERT_TRUE(spider.dim);
    // Looks up with find() on both levels, because operator[] would insert the very entries whose
    // absence is being checked.
    const auto tintOf = [&](int step, const std::string& name) -> std::shared_ptr<games::zephyr::TintEffect> {
        const auto tints = spider.tintsByStep.find(step);
        if (tints == spider.tintsByStep.end()) return nullptr;
        const auto found = tints->second.find(name);
        return found == tints->second.end() ? nullptr : found->second;
    };
    const auto next = [&](int step) {
        // A move requested during a fade is only held back, so the index would not have changed by
        // the next line without this pause.
        advance(600);
        tutorial("t").advance();
        ASSERT_EQ(tutorial("t").index, step);
    };
    // Keeps its own reference, because spider.dim is empty by step 4 and the effect is still
    // examined there.
    const std::shared_ptr<games::zephyr::TintEffect> dim = spider.dim;
    EXPECT_FALSE(root("oven").hasEffect(*dim)) << "never darkened";
    EXPECT_TRUE(root("table").hasEffect(*dim)) << "dimmed with the scene until its step";

    next(2);
    EXPECT_FALSE(root("table").hasEffect(*dim));
    EXPECT_FALSE(spider.tintsByStep[2].contains("oven")) << "bright in both steps: no tint, and no empty entry";
    // The door was bright in step 1 and never had the scene's dim effect. Its new tint is filed
    // under step 2, the step in which it stopped being highlighted.
    EXPECT_NE(tintOf(2, "door"), nullptr) << "darkens on its own tint after its step";

    next(3);
    // The table goes the same way one step later: highlighted in step 2, dropped in step 3, so its
    // tint is filed under 3.
    const auto tableTint = tintOf(3, "table");
    ASSERT_NE(tableTint, nullptr);
    EXPECT_TRUE(root("table").hasEffect(*tableTint));
    EXPECT_EQ(tintOf(3, "oven"), nullptr);

    // An undimmed step fades every tint back.
    next(4);
    EXPECT_FALSE(spider.dim);
    EXPECT_FALSE(tableTint->isActive());
    EXPECT_FALSE(dim->isActive());
}

TEST_F(Tutorials, EndWhenTheirModalIsDestroyedHalfWay) {
    run("PushModal('level')");
    // Opens a second shop inside the pushed modal, so that the tutorial's scene and window are
    // destroyed along with it.
    openShop();
    tutorials().start("intro");
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(shopScene().inputBlocked);
    run("DoPopModal('level')");
    settle();
    // No reset was called, so the end of the window alone has to clear the manager's pointer. The
    // shop's scene went with the modal and must not be asked for from here on.
    EXPECT_EQ(tutorials().running, nullptr) << "the tutorial ended with its window";
    EXPECT_EQ(state("TutorialTime_0"), "0");
}

TEST_F(Tutorials, ReplyToTheirButtonsAndToNothingElse) {
    load(R"({b = {modes = {0}, steps = {{trigger_objects = {{'go', 1}, {'wait', 2}}}, {w = 1, h = 1}}}})");
    tutorials().start("b");
    advance(600);
    // The refusals come first, while step 1 is still current. "wait" is a named object, but its
    // code 2 does not answer to a press; a message of another type is refused even with the right
    // name.
    EXPECT_FALSE(tutorials().handleMessage({ui::kButtonPress, "wait", 0}));
    EXPECT_FALSE(tutorials().handleMessage({ui::kGeneric, "go", 0}));
    EXPECT_TRUE(tutorials().handleMessage({ui::kButtonPress, "go", 0}));
    EXPECT_EQ(tutorial("b").index, 2);
}

TEST_F(Tutorials, PassClicksOnlyToTheWindowsTheirStepNames) {
    load(
        R"({w = {modes = {0}, window = 'panel', steps = {{trigger_objects = {{'ok', 1}, {'cover', 4}, {'panel', 4}}}}}})");
    ui::Window& panel = *manager.topModal()->addChild(std::make_unique<ui::Window>(manager));
    panel.name = "panel";
    panel.rect = {100, 100, 200, 100};
    ui::Window& ok = *panel.addChild(std::make_unique<ui::Window>(manager));
    ok.name = "ok";
    ok.rect = {10, 10, 50, 20};
    ui::Window& cover = *panel.addChild(std::make_unique<ui::Window>(manager));
    cover.name = "cover";
    cover.rect = {0, 0, 100, 50};
    tutorials().start("w");
    Tutorial& w = tutorial("w");
    // Child rectangles are relative to the panel, so "ok" covers 110 to 160 by 110 to 130 and the
    // point lies in it and in the cover as well. Code 1 lets a click through, code 4 does not.
    EXPECT_TRUE(w.allowsPoint(manager.topModal(), {115, 115})) << "the cover is passed over";
    // Looking past the cover leaves its size as it was.
    EXPECT_EQ(cover.rect.w, 100);
    // The point is inside the panel but outside both children, so the panel's own code 4 decides.
    EXPECT_FALSE(w.allowsPoint(manager.topModal(), {250, 150})) << "the panel itself, though marked 4";
    EXPECT_TRUE(w.allowsPoint(nullptr, {250, 150}));
}

}  // namespace
}  // namespace kestrel::test

namespace kestrel::test {
namespace {

// Lua expressions, pasted as source text: not-a-number, infinities, numbers beyond the range of a
// float or an int, wrong types, a function and nested tables. "cyclic" and "deep" are globals that
// the test defines first.
constexpr const char* kHostile[] = {
    "nil",
    "0/0",
    "1/0",
    "-1/0",
    "1e308",
    "-2147483649",
    "-1",
    "''",
    "'oven'",
    "{}",
    "cyclic",
    "deep",
    "print",
    "true",
    "{1e308, 0/0, -1, 'oven'}",
    "{{}, {0/0}, 'x', cyclic}",
};

// Puts each value into nearly every key in turn. Whether the tutorial starts may differ from value
// to value; what has to hold is that "t" loads and that its window is gone after a reset.
TEST_F(Tutorials, TakeHostileTablesWithoutHarm) {
    // The scene-object keys (children, assets, texts) take hostile values in the window types' own test; here the
    // tutorial's keys do.
    run("cyclic = {} for _, k in ipairs{'style', 'steps', 'modes', 'skip', 'button', 'highlight_objects', "
        "'action_objects', 'trigger_objects', 'font'} do cyclic[k] = cyclic end "
        "for i = 1, 4 do cyclic[i] = cyclic end "
        "deep = {} local t = deep for i = 1, 200 do local n = {} t[1] = n t.style = n t.steps = {n} t.children = {c = "
        "n} "
        "t = n end");
    for (const char* value : kHostile) {
        SCOPED_TRACE(value);
        // Stored in a global, so that the table text below stays the same for all values.
        run(std::string("v = ") + value);
        load(R"({t = {modes = {0, v}, minlevel = v, maxlevel = v, window = v, pause = v, repeatable = v, tryonce = v,
            trigger_type = 'go', trigger_object = v, skip = v,
            steps = {v, {duration = v, delay = v, pause = v, dim = v, skip = v, clickAny = v, highlight_objects = v,
                         action_objects = v, trigger_objects = {v, {v, v, action = v}}, button = v, x1 = v, y2 = v,
                         w = v, h = v, x = v, y = v, label = v, font = v, children = {c = v}},
                     {w = 10, h = 10, highlight_objects = {'oven', v}, trigger_objects = {{'oven', v}, {'table', 4}},
                      dim = v, button = {name = v, assets = v}}, v},
            style = v}, u = v, style = v, [1] = v})");
        ASSERT_TRUE(tutorials().tutorials.contains("t"));
        tutorials().level = 0;
        // The trigger type is one of the few keys left valid, so that the tutorial can be reached
        // at all.
        tutorials().fireTrigger("go", "");
        // Each round waits out the fades and then tries a click, a button press and a point test,
        // so that later steps are reached too.
        for (int click = 0; click < 6; ++click) {
            advance(700);
            draw();
            clickAt(100, 100);
            tutorials().handleMessage({ui::kButtonPress, "oven", 0});
            // The guard is needed because the tutorial may have been refused, or ended by an
            // earlier click.
            if (tutorials().running) tutorials().allowsPoint(manager.topModal(), {100, 100});
        }
        advance(700);
        tutorials().resetAll();
        advance(100);
        settle();
        EXPECT_EQ(window(), nullptr) << "closed once its tutorial was reset";
        // Progress is shared by all values, so a completed or skipped run would otherwise keep the
        // next one from starting.
        world().progress.setInt("tutorial.t", 0);
        world().progress.setInt("tutorials.show", 1);
    }
}

}  // namespace
}  // namespace kestrel::test
