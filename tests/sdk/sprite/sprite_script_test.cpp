/*
 * Plays Lua animation scripts on sprites under a clock the tests set by hand, and checks frames,
 * alpha, layers and log lines. A started script runs at once up to its first wait, and a later
 * update resumes it when that wait is over. The frames function counts from 1 while Sprite::frame
 * counts from 0. One fixture works through sprites and their sheets; the other holds a
 * SpriteScript directly to test budgets, nested starts and callbacks.
 */
#include "sdk/sprite/sprite_script.h"

#include <gtest/gtest.h>

#include <climits>
#include <span>
#include <stdexcept>

#include "lua/lua.h"
#include "sdk/sprite/sprite.h"
#include "support/assets/asset_writers.h"
#include "support/sdk/sprite_stage.h"

namespace kestrel::test {
namespace {

using sdk::Sprite;
using Lines = std::vector<std::string>;
/// When each frame came on, and -1 for the animation's end.
using Timeline = std::vector<std::pair<int, int>>;

constexpr const char* kRanTooLong = "[sprite-lua] s.anm: script ran too long without yielding";

class SpriteScripts : public testing::Test, protected SpriteStage {
protected:
    static void giveScript(Sprite& target, std::string text) {
        target.setSheet(std::make_shared<gfx::SpriteSheet>(
            gfx::SpriteSheet{.frames = strip().frames, .script = std::move(text), .path = "s.anm"}));
    }

    bool play(Sprite& target, const std::string& body) {
        giveScript(target, "function DoAnim() " + body + " end");
        return target.runScript("DoAnim", env, 0);
    }

    // The parent owns the child, so the reference is good only while the parent keeps it. The
    // result of play is dropped because some bodies fail on purpose.
    Sprite& playInChild(Sprite& parent, const std::string& body) {
        Sprite& child = *parent.addChild(std::make_unique<Sprite>(0, ""));
        play(child, body);
        return child;
    }

    /// Plays the body, then checks the frame shown after an update at each time.
    void expectFramesAt(const std::string& body, std::span<const std::pair<double, int>> steps) {
        play(sprite, body);
        for (const auto& [now, frame] : steps) {
            sprite.updateScripts(now);
            EXPECT_EQ(sprite.frame, frame) << now;
        }
    }

    // Polls every 10 ms and notes changes only, so the end of a wait shows at the next poll; the
    // limit of 1000 ends the loop for a script that never finishes.
    static Timeline timelineOf(Sprite& target) {
        Timeline timeline{{0, target.frame}};
        for (int now = 0; now < 1000 && target.isPlaying(0); now += 10) {
            target.updateScripts(now);
            const int shown = target.isPlaying(0) ? target.frame : -1;
            if (shown != timeline.back().second) timeline.emplace_back(now, shown);
        }
        return timeline;
    }

    Lines takeLog() { return std::exchange(logger.kept, {}); }

    Sprite sprite{0, ""};
};

TEST_F(SpriteScripts, OneAnimationPlaysAlikeFromEveryFormOfSheet) {
    // In the second case index 3 gives way at the poll at 20, and four frames of 30 ms start at
    // 20, 50, 80 and 110. The last ends at 140, pause(100) leads to 240, and showFrame waits 30
    // more, to 270.
    const std::pair<SheetFile, Timeline> cases[] = {
        {strip(), {{0, 0}, {60, 1}, {120, 2}, {180, 3}, {240, -1}}},
        {strip("function DoAnim()\n-- blink\nframes{4} delay(30) loop(2, {1, 2}) pause(100) showFrame() end"),
         {{0, 3}, {20, 0}, {50, 1}, {80, 0}, {110, 1}, {270, -1}}}};
    for (const auto& [file, timeline] : cases) {
        assets.write("binary.anm", writeAnm(file));
        assets.write("plain.xml", writeAnimXml(file));
        assets.write("packed.xml", writeZxml(writeAnimXml(file)));
        // Drops the sheets of the previous case, since the names are used again and a kept sheet
        // would hide the new files.
        sheets.purgeUnused();
        for (const char* name : {"binary", "plain", "packed"}) {
            Sprite animated(0, name);
            animated.setSheet(sheets.loadSheet(name));
            ASSERT_TRUE(animated.runScript("DoAnim", env, 0)) << name;
            EXPECT_EQ(animated.sheet()->frames, file.frames) << name;
            EXPECT_EQ(timelineOf(animated), timeline) << name;
        }
    }
    EXPECT_EQ(takeLog(), Lines{});
}

TEST_F(SpriteScripts, AnUpdateResumesOnceAndForgivesTheClocksRounding) {
    // 49.9999999 counts as 50, but 49.99 does not. At 5000 several waits are overdue, yet only one
    // frame passes, and the next wait runs from there to 5050.
    const std::pair<double, int> steps[] = {{49.99, 0}, {49.9999999, 1}, {5000, 2}, {5049, 2}};
    expectFramesAt("delay(50) frames{1, 2, 3, 4}", steps);
}

TEST_F(SpriteScripts, WaitsAreWholeMilliseconds) {
    const std::pair<double, int> steps[] = {{9.99, 0}, {10, 1}, {19.99, 1}, {20, 2}};
    expectFramesAt("delay(10.9) frames{1, 2, 3}", steps);
}

TEST_F(SpriteScripts, FadesTakeAStepWithEachFrame) {
    // fadeout(2) splits the current 0.5 into two steps of 0.25, the first taken with the frame
    // shown at the start; the third frame finds the fade over. fadein(4) then rises by 0.25 a
    // frame.
    play(sprite, "setAlpha(0.5) fadeout(2) frames{1, 1, 1} fadein(4) frames{1, 1}");
    std::vector<float> alphas;
    for (int now = 0; now < 80; now += 16) {
        sprite.updateScripts(now);
        alphas.push_back(sprite.alpha);
    }
    EXPECT_EQ(alphas, (std::vector<float>{0.25F, 0, 0, 0.25F, 0.5F}));
}

TEST_F(SpriteScripts, ArgumentsAreTruncatedCheckedOrSaturated) {
    // The strip has four frames: -1 is let through, while -2 and 4 are refused and leave frame 0.
    // For layers, 1e99 stops at INT_MAX, 0/0 gives 0 and the text '7' is converted.
    const std::tuple<const char*, int, int> cases[] = {{"SetCurrentFrame(3.9) SetLayer(-2.9)", 3, -2},
                                                       {"SetCurrentFrame(-1) SetLayer(1e99)", -1, INT_MAX},
                                                       {"SetCurrentFrame(-2) SetLayer(0/0)", 0, 0},
                                                       {"SetCurrentFrame(4) SetLayer('7')", 0, 7}};
    for (const auto& [body, frame, layer] : cases) {
        const Sprite& child = playInChild(sprite, body);
        EXPECT_EQ(std::pair(child.frame, child.layer()), std::pair(frame, layer)) << body;
    }
}

TEST_F(SpriteScripts, DieLetsTheScriptRunToItsNextWait) {
    // Calls after die() still run; frames{2, 3} shows index 1 and the script ends at that wait, so
    // index 2 is never reached.
    EXPECT_TRUE(play(sprite, "die() RemoveSprite() frames{2, 3}"));
    sprite.updateScripts(100);
    EXPECT_EQ(sprite.frame, 1);
    EXPECT_TRUE(sprite.removed);
    EXPECT_FALSE(sprite.isPlaying(0));
}

TEST_F(SpriteScripts, PausingReachesAsDeepAsAskedAndResumesAMillisecondLater) {
    Sprite& child = playInChild(sprite, "frames{1, 2, 3}");
    Sprite& grandchild = playInChild(child, "frames{1, 2, 3}");
    EXPECT_FALSE(sprite.isPlaying(0));
    // stop(1) pauses the sprite and its child but not the grandchild, the only one to move by 100.
    // The script itself goes on to DebugOut, and isPlaying() is still true.
    play(sprite, "stop(1) DebugOut(tostring(isPlaying())) pause() halt() frames{4}");
    EXPECT_EQ(takeLog(), Lines{"[sprite-lua] true"});
    sprite.updateScripts(100);
    EXPECT_EQ((std::vector{sprite.frame, child.frame, grandchild.frame}), (std::vector{0, 0, 1}));

    // Depth 0 wakes the sprite alone. The child stays at index 0, and since a paused script still
    // counts as playing, isPlaying(1) holds at the end.
    sprite.pause(false, 0, 200);
    sprite.updateScripts(200);
    EXPECT_EQ(sprite.frame, 0);
    sprite.updateScripts(201);
    sprite.updateScripts(300);
    EXPECT_EQ((std::vector{sprite.frame, child.frame, grandchild.frame}), (std::vector{3, 0, 2}));
    EXPECT_TRUE(sprite.isPlaying(1));
    EXPECT_FALSE(sprite.isPlaying(0));
}

TEST_F(SpriteScripts, RunPlaysAnotherSheetInline) {
    assets.write("other.anm", writeAnm(strip("function Wave() frames{3} end")));
    assets.write("red.png", solidPng(1, 1, kRed));
    play(sprite, "run{'none'} run{'other', anim = 'Wave', image = 'red'} frames{2}");
    EXPECT_EQ(sprite.sheet()->image->path, "red.png");
    EXPECT_EQ(timelineOf(sprite), (Timeline{{0, 2}, {20, 1}, {40, -1}}));
    EXPECT_EQ(takeLog(), Lines{});
}

TEST_F(SpriteScripts, RandomDrawsFromTheSecondStreamAndLeavesOutTheUpperBound) {
    // From the seed 2 the first three fractions are 0.435, 0.025 and 0.549.
    play(sprite,
         "DebugOut(random(5, 5), Random(7, 3), Random(2, 1), Random(0, 1000), Random(1, 2), {}, "
         "math, Random(-1e99, 1e99) > 2e8 and 'wide')");
    // The first three calls draw nothing, so 0.435 goes to Random(0, 1000). Random(1, 2) can only
    // give 1. The huge bounds are cut to the int range, where 0.549 lands near 2.1e8. The two
    // tables are left out of the line.
    EXPECT_EQ(takeLog(), (Lines{"[sprite-lua] Random(7, 3): the range is empty; returning the low bound",
                                "[sprite-lua] 5 7 2 435 1 wide"}));
}

TEST_F(SpriteScripts, EachHasAStateOfItsOwnWithoutCoroutines) {
    playInChild(sprite, "shared = 1");
    playInChild(sprite, "_ALERT(type(shared), type(coroutine), ('abc'):len())");
    EXPECT_EQ(takeLog(), Lines{"[sprite-lua] nil nil 3"});
}

TEST_F(SpriteScripts, ErrorsAreLoggedWithTheirPlace) {
    // The chunk name tells where the fault is: sheet for the sheet's own text, animationscript for
    // the code behind frames, whose line number changes if that code moves. An error value that is
    // a table is logged as plain 'error'.
    const std::pair<const char*, const char*> cases[] = {
        {"", "no function 'DoAnim' in the sheet's script"},
        {"\nfunction DoAnim(", "sheet:2: "},
        {"function DoAnim() frames() end", "animationscript:70: "},
        {"function DoAnim() error({}) end", "error"},
        {"setmetatable(getfenv(), {__index = function() error('no', 0) end})", "no"}};
    for (const auto& [text, start] : cases) {
        Sprite failing(0, "");
        giveScript(failing, text);
        EXPECT_FALSE(failing.runScript("DoAnim", env, 0)) << text;
        EXPECT_FALSE(failing.isPlaying(0)) << text;
        const Lines log = takeLog();
        ASSERT_EQ(log.size(), 1U) << text;
        EXPECT_TRUE(log[0].starts_with(std::string("[sprite-lua] s.anm: ") + start)) << log[0];
    }
}

TEST_F(SpriteScripts, ASheetThatFailedStaysFailedButAFailedAnimationDoesNot) {
    // With no sheet the start fails without a log line, so the single line below comes from the
    // sheet whose text fails as it loads. DoAnim is defined before that error, and both starts
    // still fail.
    EXPECT_FALSE(sprite.runScript("DoAnim", env, 0));
    giveScript(sprite, "function DoAnim() end error('x')");
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(sprite.runScript("DoAnim", env, 0));
    EXPECT_EQ(takeLog().size(), 1U);

    // tried is a global that outlives the failed run, so the second start gets past the error.
    Sprite& child = playInChild(sprite, "if not tried then tried = true error('x') end frames{2}");
    EXPECT_TRUE(child.runScript("DoAnim", env, 0));
    EXPECT_EQ(child.frame, 1);
}

TEST_F(SpriteScripts, ARunawayIsStoppedWhileTheOthersGoOn) {
    const std::string spin = "function() while true do end end";
    // pcall and xpcall catch errors inside the loop, so a stop raised as an ordinary error would
    // be swallowed and the loop would go on.
    const Lines runaways{"while true do end", "while true do pcall(" + spin + ") end",
                         "while true do xpcall(" + spin + ", function() end) end"};
    for (const std::string& body : runaways) {
        Sprite scene(0, "");
        const Sprite& runaway = playInChild(scene, "pause(1) " + body);
        const Sprite& other = playInChild(scene, "frames{1, 2, 3}");
        scene.updateScripts(16);
        scene.updateScripts(32);
        EXPECT_EQ(takeLog(), Lines{kRanTooLong}) << body;
        EXPECT_FALSE(runaway.isPlaying(0));
        EXPECT_EQ(other.frame, 2);
    }
}

/// Drives a script directly, as the spin-off's sprites do.
class OwnedScript : public SpriteScripts {
protected:
    void on(const char* name, const std::function<void()>& action) {
        script.addCallback(name, [action](lua_State*) {
            action();
            return 0;
        });
    }

    bool start(std::string text) {
        giveScript(sprite, std::move(text));
        return script.start("A", 0);
    }

    // Declared in the derived class, so it is destroyed before the sprite it refers to.
    sdk::SpriteScript script{sprite, env};
};

TEST_F(OwnedScript, EveryResumeAndChunkHasABudgetOfItsOwn) {
    EXPECT_FALSE(script.runChunk(""));
    // One work() fits a budget and two in a row do not. The load, the start and each update run it
    // once, so they pass only if each has a fresh budget.
    start("function work() for i = 1, 600000 do end end work() function A() while true do work() pause(1) end end");
    EXPECT_FALSE(script.runChunk("work() work()"));
    EXPECT_TRUE(script.runChunk("work()"));
    script.update(1);
    script.update(2);
    EXPECT_TRUE(script.isRunning());
    EXPECT_EQ(takeLog(), Lines{kRanTooLong});
}

TEST_F(OwnedScript, AChunkCannotRenewItsBudgetByStartingAnimations) {
    on("Restart", [&] { script.start("A", 0); });
    start("function A() end");
    // Each pass of 600000 fits by itself but five do not, so the chunk is stopped only if Restart
    // leaves its budget running.
    EXPECT_FALSE(script.runChunk("for i = 1, 5 do Restart() for j = 1, 600000 do end end"));
    EXPECT_EQ(takeLog(), Lines{kRanTooLong});
}

TEST_F(OwnedScript, StoppingFromANativeUnwindsSilently) {
    // The stop also cancels the B just started. A goes on after the native as far as SetLayer,
    // where it unwinds before the layer changes and with no error line.
    on("Stop", [&] {
        script.start("B", 0);
        script.stop();
    });
    start("function A() Stop() DebugOut('on') SetLayer(1) DebugOut('never') end function B() SetLayer(2) end");
    EXPECT_FALSE(script.isRunning());
    EXPECT_EQ(sprite.layer(), 0);
    EXPECT_EQ(takeLog(), Lines{"[sprite-lua] on"});
}

TEST_F(OwnedScript, StartingFromANativeTakesOverOnceTheOldAnimationHasUnwound) {
    on("Switch", [&] { EXPECT_TRUE(script.start("B", 0)); });
    // A unwinds at frames{2} without showing index 1, and B has already shown its first frame when
    // start returns.
    start("function A() Switch() frames{2} end function B() frames{3, 4} end");
    EXPECT_EQ(sprite.frame, 2);
    script.update(16);
    EXPECT_EQ(sprite.frame, 3);
    EXPECT_EQ(takeLog(), Lines{});
}

TEST_F(OwnedScript, AChunkThatFailsInsideANativeLeavesTheAnimationRunning) {
    on("Run", [&] { EXPECT_FALSE(script.runChunk("error('x')")); });
    start("function A() Run() frames{2} end");
    EXPECT_TRUE(script.isRunning());
    EXPECT_EQ(takeLog(), Lines{"[sprite-lua] s.anm: chunk:1: x"});
}

TEST_F(OwnedScript, CallbacksAreReplacedByNameAndTheirExceptionsBecomeErrors) {
    on("Double", [] {});
    script.addCallback("Double", [](lua_State* L) {
        lua_pushnumber(L, 2 * lua_tonumber(L, 1));
        return 1;
    });
    on("Fail", [] { throw std::runtime_error("broken"); });
    // Double(4) gives 8 only through the second registration. The exception from Fail ends the
    // script as a Lua error, and start returns false.
    EXPECT_FALSE(start("function A() SetLayer(Double(4)) Fail() end"));
    EXPECT_EQ(sprite.layer(), 8);
    EXPECT_EQ(takeLog(), Lines{"[sprite-lua] s.anm: broken"});
}

}  // namespace
}  // namespace kestrel::test
