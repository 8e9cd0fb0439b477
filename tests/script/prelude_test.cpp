/*
 * Runs the Lua prelude and checks what scripts get from it: its globals, nested styles, modal
 * waits, pauses, the splash and small helpers. Apart from the first test, which loads the chunks
 * itself to compare the globals before and after, a test starts a Main from Lua source. It then
 * moves the clock and the input by frames, clicks and posted messages, and compares the log, the
 * clock or the windows.
 */
#include <set>

#include "base/files.h"
#include "base/text.h"
#include "script/loader.h"
#include "support/base/project_paths.h"
#include "support/gfx/images.h"
#include "support/script/script_test.h"

namespace kestrel::test {
namespace {

class Prelude : public ScriptTest {
protected:
    // Assumes that the keys of _G convert to strings; value() throws for one that does not.
    std::set<std::string> globalNames() const {
        std::set<std::string> names;
        context.global("_G").forEach(
            [&](const script::LuaValue& key, const auto& /*value*/) { names.insert(key.string().value()); });
        return names;
    }

    void post(int type, const std::string& name) {
        manager.postMessage({type, name});
        settle();
    }
};

// The games' own globals must not meet a helper of ours.
TEST_F(Prelude, DefinesTheGlobalsThatTheGamesKnowAndNoOthers) {
    // Starts from the names that exist before the chunks run, so the list holds just what the
    // chunks add. The sets must be equal: a global added to either chunk has to be listed here
    // too, and a dropped one also fails.
    std::set<std::string> expected = globalNames();
    const std::string_view known =
        "LUA_PATH kHAlignLeft kHAlignCenter kHAlignRight kVAlignTop kVAlignCenter kVAlignBottom kPush kToggle kRadio "
        "kAllLayers kCenter kMax kDefault kPushButtonAlignment kRadioButtonAlignment kToggleButtonAlignment kGeneric "
        "kCloseWindow kDefaultAction kButtonPress kPressAnyKey kQuitNow kModalClosed kTextEditChanged kCommandOnly "
        "kSliderValChanged kSliderMouseUp kSliderPageUp kSliderPageDown kUserMessageBase kCmdLine kLevel kSubLevel "
        "kPause kMute kBreakNow kScore kGameMode kGameOver kSystemMode kMaxLevel kCheatMode kGameName kGameVersion "
        "kHiscoreLocalOnly kHiscoreAnonymous idtable gParent gCurrentDefaultStyle gCurID gBeginGroup gClosedWindows "
        "gCommandQueue gMessageQueue gDialogTable Color FColor Push Pop DoWindow DoDialogCommand MakeDialog Creating "
        "SetBeginGroup BeginGroup GetTag SetDefaultStyle SetStyle AppendStyle SetFocus SetDefault DistributeX "
        "DistributeY WaitForCloseMessage DoModal DoMainWindow ModalReturn DisplaySplash FlushMessages WaitForMessage "
        "Yield ReadFile CloseWindow CustomCreator GetString SetBitmap PopModal SwapToModal DisplayDialog SelectLayer "
        "Group FitToChildren Pause SetState RegisterHotkey DumpTable";
    for (const std::string_view name : split(known, ' ')) expected.emplace(name);

    for (const char* chunk : {"src/script/chunks/prelude.lua", "src/script/chunks/host.lua"}) {
        ASSERT_EQ(script::runChunk(L, asText(readWholeFile(sourcePath(chunk)).value()), chunk), std::nullopt);
    }
    EXPECT_EQ(globalNames(), expected);
}

TEST_F(Prelude, StylesLastToTheEndOfTheirList) {
    start();
    // The first SetStyle gives 10 by 20 to what follows it in the list. AppendStyle lays w = 30
    // over it and keeps h = 20; the inner SetStyle replaces both. `after` is 10 by 20 again
    // because the inner styles ended with their own lists.
    run(R"(MakeDialog{SetStyle{w = 10, h = 20},
               Group{AppendStyle{w = 30}, Window{name = 'appended'}},
               Window{name = 'outer', SetStyle{w = 5, h = 6}, Window{name = 'replaced'}},
               Window{name = 'after'}})");
    for (const auto& [name, w, h] : {std::tuple{"appended", 30, 20}, {"replaced", 5, 6}, {"after", 10, 20}}) {
        EXPECT_EQ(manager.findByName(name)->rect, (gfx::RectI{0, 0, w, h})) << name;
    }
    // Once the dialog is made, its style is no longer the default.
    EXPECT_EQ(eval("GetTag({}, 'w')"), "nil");
}

TEST_F(Prelude, ClosingALowerDialogEndsEveryWaitAboveIt) {
    // The command opens a second dialog from within the first one's wait, so two waits are nested
    // when the lower dialog is closed. ModalReturn comes after the inner wait, so 'late' can be
    // logged for the outer one only if that wait ended first.
    assets.write("ui/outer.lua", R"(MakeDialog{Button{name = 'open', w = 9, h = 9, command = function()
        DebugOut('inner', DisplayDialog{'ui/inner.lua', 'parameter'}) ModalReturn('late') end}})");
    assets.write("ui/inner.lua", "DebugOut(gDialogTable[2])");
    start("DisplayDialog{''} DebugOut('outer', DoModal('ui/outer.lua'), gReturnValue, next(gClosedWindows))");
    click("open");
    // Names the lower dialog while the inner one is on top. The inner wait ends with nil, the
    // command goes on to ModalReturn, and then the outer DoModal returns 'late'.
    run("PopModal('ui/outer.lua')");
    frames(2);
    EXPECT_EQ(takeLog(), (Lines{"[debug] DisplayDialog called with empty script; aborting", "[debug] parameter",
                                "[debug] inner nil", "[debug] outer late nil nil", "[script] Main returned"}));
}

TEST_F(Prelude, AMainWindowOutlivesItsReplacement) {
    assets.write("ui/menu.lua", "");
    start("DoMainWindow('ui/menu.lua')");
    // The window that DoMainWindow opened is gone, but another has taken its place, so Main keeps
    // waiting until CloseWindow() below.
    run("PopModal('ui/menu.lua') PushModal('game')");
    frames(2);
    EXPECT_FALSE(host->returned());
    run("CloseWindow()");
    frames(2);
    EXPECT_TRUE(host->returned());
}

TEST_F(Prelude, APauseKeepsMessagesAndRunsCommands) {
    // The first pause runs to 100 although a key message arrives, and that message can still be
    // read afterwards. The second has `true` as its second argument, so a key ends it: the timer
    // still shows 100, far from the 1000 it asked for.
    start(R"(Pause(100) DebugOut(GetTimer(), WaitForMessage().name, message.type)
             Pause(1000, true) DebugOut(GetTimer(), table.getn(gMessageQueue))
             FlushMessages() DebugOut(table.getn(gMessageQueue)))");
    post(ui::kPressAnyKey, "kept");
    // The command is logged before the first pause ends, so a pause holds back messages but not
    // commands.
    runInMain("DebugOut('command')");
    advance(100);
    post(ui::kGeneric, "other");
    post(ui::kPressAnyKey, "ends it");
    post(ui::kGeneric, "flushed");
    frame();
    EXPECT_EQ(takeLog(),
              (Lines{"[debug] command", "[debug] 100 kept 4", "[debug] 100 1", "[debug] 0", "[script] Main returned"}));
}

TEST(PreludeSplash, EndsByItsTimeOrByAKeyEvenWithoutMovieNatives) {
    // The number is the clock at which Main returns. A movie name, or no picture, ends the splash
    // at once, and a picture that cannot be found ends it at 100, before the key is sent. The key
    // at 190 ends the fourth in the next frame, at 200. With disableAbort the key is ignored and
    // the full 500 pass.
    const std::pair<const char*, int> shownFor[] = {
        {"DisplaySplash('intro.mov', 'logo', 500)", 0},
        {"DisplaySplash('', nil, 500)", 0},
        {"DisplaySplash('', 'missing', 500)", 100},
        {"DisplaySplash(nil, 'logo', 500)", 200},
        {"SetDefaultStyle{disableAbort = true} DisplaySplash('', 'logo', 500)", 510},
    };
    for (const auto& [code, milliseconds] : shownFor) {
        ScriptFixture game;
        game.assets.write("logo.png", solidPng(4, 4));
        game.start(code);
        // The limit of 1000 keeps a splash that does not end from hanging the test.
        while (!game.host->returned() && game.manager.clockMs < 1000) {
            if (game.manager.clockMs == 190) game.manager.postMessage({ui::kPressAnyKey, "Space"});
            game.frame(10);
        }
        EXPECT_EQ(game.manager.clockMs, milliseconds) << code;
        // The splash must also have removed its window, leaving the screen itself on top.
        EXPECT_EQ(game.manager.topModal(), game.manager.screen()) << code;
    }
}

TEST_F(Prelude, SmallHelpers) {
    start();
    // Color divides by 255, so 51 gives 0.2, and FColor takes fractions. A missing fourth value
    // becomes 1, but a given 0 stays 0.
    expectValues({{"unpack(Color(255, 51, 0))", "1, 0.2, 0, 1"}, {"Color(0, 0, 0, 0)[4], FColor(1, 1, 1)[4]", "0, 1"}});
    // Putting DebugOut in place of _SetState shows what SetState passes on: true as 1 and false as
    // 0. DumpTable sorts its keys, numbers before strings and by value, so 9 comes before 10.
    run("_SetState = DebugOut SetState(kMute, true) SetState(1, false) DumpTable{b = {[10] = 1, [9] = true}, a = 'x', "
        "7}");
    EXPECT_EQ(takeLog(), (Lines{"[debug] mute 1", "[debug] 1 0", "[debug] 1 = 7", "[debug] a = x", "[debug] b = {",
                                "[debug]   9 = true", "[debug]   10 = 1", "[debug] }"}));
}

// A style appended twice is its own ancestor; a table met twice without a ring is shown twice.
TEST_F(Prelude, ATableDumpStopsWhereATableComesRoundAgain) {
    start();
    run("shared = {1} style = {a = shared, b = shared} style.parent = {up = style}");
    // The text of a table holds its address, which differs from run to run, so it is asked for
    // here. The dump prints that text where `up` leads back to `style`, instead of descending
    // again.
    const std::string style = eval("tostring(style)");
    run("DumpTable(style)");
    EXPECT_EQ(takeLog(), (Lines{"[debug] a = {", "[debug]   1 = 1", "[debug] }", "[debug] b = {", "[debug]   1 = 1",
                                "[debug] }", "[debug] parent = {", "[debug]   up = " + style, "[debug] }"}));
}

}  // namespace
}  // namespace kestrel::test
