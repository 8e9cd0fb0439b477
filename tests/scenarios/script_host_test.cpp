/*
 * Launches the game on small Lua scripts and judges it by its exit, its printed text, its
 * screenshots and the files it leaves. A test writes its scripts into a Scenario's folder, mostly
 * with mainScript as the entry point, then drives the game with lines of clicks, keys and Lua and
 * reads the RunResult. Those lines run in order, so an expect-window comes before the clicks meant
 * for that window. Plays of one Scenario share its folder, which is how one process finds what an
 * earlier one saved.
 */
#include <filesystem>
#include <set>

#include "support/app/scenario.h"
#include "support/assets/asset_writers.h"
#include "support/gfx/images.h"
#include "support/lua/chunk_converter.h"

namespace kestrel::test {
namespace {

TestFile mainScript(const std::string& body) {
    return {"ui/mainloop.lua", "return function() " + body + "\nend"};
}

// Lists files and folders at any depth below the root, without the root itself. The set sorts
// them, so two listings compare equal whatever order the file system returns. Contents are not
// looked at: a file rewritten in place leaves the listing unchanged.
std::set<std::filesystem::path> listTree(const std::filesystem::path& root) {
    return {std::filesystem::recursive_directory_iterator(root), {}};
}

TEST(ScriptHost, DialogsInheritStylesNestAndReturnTheirValues) {
    const Scenario game{
        mainScript(R"(SetDefaultStyle{w = 100, h = 40, color = Color(255, 0, 0)}
                      DebugOut('menu gave', DoModal('ui/menu.lua')))"),
        {"ui/menu.lua", R"(MakeDialog{Window{w = kMax, h = kMax,
            Rectangle{x = 0, y = 0},
            AppendStyle{color = Color(0, 0, 255)},
            Rectangle{x = 100, y = 0},
            Text{name = 'answer', x = 0, y = 100, label = '#none'},
            Button{name = 'ask', x = 0, y = 200, command = function()
                SetLabel('answer', DisplayDialog{'ui/ask.lua', offer = 21})
            end},
            Button{name = 'leave', x = 0, y = 300, close = true}}})"},
        {"ui/ask.lua",
         R"(MakeDialog{Button{x = 400, y = 0, command = function() CloseWindow(gDialogTable.offer * 2) end},
                                     FitToChildren()})"},
    };
    // The click at 99,239 hits the last pixel of 'ask', which starts at 0,200 and has its 100 by
    // 40 size from the default style alone. The first click at 50,320 lies over 'leave' while
    // ui/ask.lua is open and must not reach it, or the menu would close early. The click at 450,20
    // then closes the inner dialog with 21 * 2, and the label reads '42'.
    const RunResult run = game.play(
        "expect-window ui/menu.lua\n"
        "screenshot-logical " +
        game.path("menu.png") + R"(
        click 99 239
        expect-window ui/ask.lua
        click 50 320
        click 450 20
        expect-lua 100 GetLabel('answer') == '42'
        click 50 320)");
    EXPECT_TRUE(run.passed());
    // One search text spanning three lines also checks their order and that nothing is printed
    // between them. A button with close = true ends the dialog with its own name as the value,
    // here leave.
    EXPECT_TRUE(run.says("[debug] menu gave leave\n[script] Main returned\n[app] exit: Main returned"));

    const gfx::ImageData menu = game.image("menu.png");
    // Both rectangles take 100 by 40 from the default style, so 99,39 and 199,39 are their last
    // pixels. AppendStyle replaced the colour and kept the size, and the row below, y = 40, is
    // already background.
    EXPECT_EQ(pixelAt(menu, 99, 39), kRed);
    EXPECT_EQ(pixelAt(menu, 199, 39), kBlue);
    EXPECT_EQ(pixelAt(menu, 199, 40), kOpaqueBlack);
}

TEST(ScriptHost, AFailingCommandLeavesMainListening) {
    const Scenario game{
        mainScript("SetDefaultStyle{w = 100, h = 40} DebugOut('menu gave', DoModal('ui/menu.lua'))"),
        {"ui/menu.lua", R"(MakeDialog{Window{w = kMax, h = kMax,
            Button{name = 'broken', x = 0, y = 0, command = function() ReadFile('ui/missing.lua') end},
            Button{name = 'ask', x = 0, y = 100, command = function() gAnswer = DoModal('ui/ask.lua') end},
            Button{name = 'leave', x = 0, y = 200, close = true}}})"},
        {"ui/ask.lua", "MakeDialog{Button{x = 400, y = 0, command = function() CloseWindow(42) end}}"},
    };
    // Two failures come from different places: a button's command that reads a missing file, and a
    // function put straight into gCommandQueue. Level 0 keeps Lua from putting a position before
    // the message, so the log has the bare word queued. The dialog opened afterwards shows that
    // commands still run.
    const RunResult run = game.play(R"(
        expect-window ui/menu.lua
        click 10 10
        lua table.insert(gCommandQueue, function() error('queued', 0) end)
        click 10 110
        expect-window ui/ask.lua
        click 410 10
        expect-lua 100 gAnswer == 42
        click 10 210)");
    EXPECT_TRUE(run.exitedWith(0));
    EXPECT_TRUE(run.says("[script] ok expect-lua gAnswer == 42"));
    EXPECT_TRUE(run.says("[lua-error] cannot open assets/ui/missing.lua"));
    EXPECT_TRUE(run.says("[lua-error] queued"));
    EXPECT_EQ(run.count("Main died"), 0);
    EXPECT_TRUE(run.says("[debug] menu gave leave\n[script] Main returned"));
}

TEST(ScriptHost, TheFramesGoOnAfterMainDies) {
    // Main calls Deep itself, so the error strikes Main and not a button's command. Deep{} passes
    // an empty table, t.missing is nil, and indexing it raises the error. The call stands after
    // the body's second line break, hence ui/mainloop.lua:3 in the traceback.
    const Scenario game{
        mainScript("PushModal('ui/menu.lua') ReadFile('ui/menu.lua')\n"
                   "while true do local m = WaitForMessage() if m and m.type == kButtonPress then\nDeep{}\nend end"),
        {"ui/menu.lua", "function Deep(t) return t.missing.field end\nMakeDialog{Button{w = 50, h = 50}}"},
    };
    // The first click kills Main, and the second click and the key arrive when nobody listens. The
    // timer must then move more than 500 past the value noted after the death, which it can only
    // do if the game keeps running.
    const RunResult run = game.play(R"(
        click 10 10
        click 10 10
        key F10
        lua diedAt = GetTimer()
        expect-lua 1000 GetTimer() > diedAt + 500)");
    EXPECT_TRUE(run.exitedWith(0));
    EXPECT_TRUE(
        run.says("[script] Main traceback at the error (level 0 = innermost):\n"
                 "  #0 assets/ui/menu.lua:1 in global 'Deep' (Lua)\n  #1 ui/mainloop.lua:3 "));
    EXPECT_TRUE(run.says("MAIN IS DEAD: assets/ui/menu.lua:1: attempt to index"));
    // Input goes on after the death, yet the notice is expected once.
    EXPECT_EQ(run.count("[script] Main is not running"), 1);
}

TEST(ScriptHost, WrongArgumentsAndStubsWarnOnceAndAreReported) {
    // The total shows what the faulty calls contribute: 1 + 2 + 3 = 6 comes from i alone, so
    // RandRange with a wrong argument and the length of the stub's result add nothing, and the
    // loop runs to its end.
    const Scenario game{mainScript(R"(
        for i = 1, 3 do total = (total or 0) + RandRange('many', 0) + string.len(TagHotKey()) + i end
        FillRect()
        DebugOut('total', total))")};
    // This run has no script of steps: Main returns by itself and so ends the game. The assets and
    // user folders are therefore named here by hand.
    const RunResult run = game.run({"--headless", "--assets", game.path("assets"), "--userdir", game.path("user"),
                                    "--log-unimplemented", game.path("stubs.txt")});
    EXPECT_TRUE(run.exitedWith(0));
    EXPECT_EQ(run.count("[lua-arg] RandRange arg 1: expected number, got string (ui/mainloop.lua:2)"), 1);
    EXPECT_EQ(run.count("[unimplemented] TagHotKey"), 1);
    EXPECT_TRUE(run.says("[debug] total 6"));
    // The log warns once for a name, while this file counts the calls, three from the loop and one
    // for FillRect, with a tab between name and count.
    EXPECT_EQ(game.folder().read("stubs.txt"), "TagHotKey\t3\nFillRect\t1\n");
}

TEST(ScriptHost, APlaythroughFailsWhenAScreenShowsATextThatTheStringsLack) {
    // A text too small to be drawn shows nothing, whatever its label.
    const std::pair<std::string, bool> cases[] = {{"label = '#Ready', w = 200", true},
                                                  {"label = 'no_such_text', w = 200", false},
                                                  {"label = 'nor_this', w = 0", true}};
    // A leading # makes the label literal text, while other labels are looked up among the
    // strings. A failed lookup leaves passed() true and turns only playedThrough() false, so both
    // are checked.
    for (const auto& [text, passes] : cases) {
        const Scenario game{
            mainScript("DoModal('ui/menu.lua')"),
            {"ui/menu.lua", "MakeDialog{Window{w = kMax, h = kMax, Text{name = 'line', h = 30, " + text + "}}}"}};
        const RunResult run = game.play("wait 200");
        EXPECT_TRUE(run.passed());
        EXPECT_EQ(bool(run.playedThrough()), passes) << text;
        EXPECT_EQ(run.count("[missing-text] Text 'line' shows #####"), passes ? 0 : 1) << run.out;
    }
}

TEST(ScriptHost, ASecondProcessFindsWhatTheFirstOneKept) {
    const Scenario game{mainScript("while true do WaitForMessage() end")};
    // The user must exist before the game string is saved. The slider is given 0.25 here so that
    // SaveVolumes has a value to keep.
    ASSERT_TRUE(game.play(R"(
        lua CreateNewUser('Zoë') SaveGameString('{money=5}') WriteToFile('Notes/Day.txt', 'sunny')
        lua MakeDialog{Slider{name = 'musiclevelslider', value = 0.25}} SaveVolumes())")
                    .passed());

    // Taken after the first process has ended, so the folders and files that a run creates are
    // already in the list and only additions by the second one can show.
    const auto before = listTree(game.folder().path());
    // The refused names climb out of the folder, end in a dot that Windows drops, or name a
    // Windows device. The note is read back in other letter case than it was written, and the
    // slider is made without a value, so its 0.25 has to come from the saved settings.
    const RunResult run = game.play(R"(
        lua DebugOut(WriteToFile('../outside.txt', 'x'), WriteToFile('users.txt.', 'x'), WriteToFile('new/nul', 'x'))
        lua DebugOut(GetCurrentUserName(), LoadGameString(), ReadFromFile('notes/day.txt'))
        lua MakeDialog{OptionsWindow{Slider{name = 'musiclevelslider'}}}
        expect-dump 0 value=0.25)");
    EXPECT_TRUE(run.passed());
    EXPECT_TRUE(run.says("[debug] false false false"));
    EXPECT_TRUE(run.says("[debug] Zoë {money=5} sunny"));
    // A refused write must leave no trace either, such as the folder new from new/nul.
    EXPECT_EQ(listTree(game.folder().path()), before);
}

TEST(ScriptHost, ScriptsComeFromTheArchiveAndTheCommandLineBeatsTheSettings) {
    const std::string main = R"(require('lib/source')
        return function()
            DebugOut(FromSource(), ReadFile('ui/stripped.lua'), GetConfig('kept'), GetConfig('beaten'), gVersionString)
            while true do WaitForMessage() end
        end)";
    // The archive mixes precompiled chunks with plain source, and both must load. The stripped
    // chunk has no debug information and still returns its last square, 3 * 3 = 9.
    const Scenario game{
        {"settings.xml", writeSettings({{"game", "orvanti3"}, {"version", "1"}, {"kept", "file"}, {"beaten", "file"}})},
        {"assets.twp",
         writeTwp({{"ui/mainloop.lua", precompile(main, "@mainloop.lua")},
                   {"ui/stripped.lua",
                    precompile("local t = {} for i = 1, 3 do t[i] = i * i end return t[3]", "=?", {.stripped = true})},
                   {"lib/source.lua", "function FromSource() return 'source' end"}})},
    };
    // The key beaten is in both places and the command line's value counts, while kept is only in
    // the file. The version goes the same way, from 1 to 2, and shows up in gVersionString.
    const RunResult run = game.play("quit", {"--config", "beaten=line", "--config", "version=2"});
    EXPECT_TRUE(run.passed());
    EXPECT_TRUE(run.says("[debug] source 9 file line ver 2"));
}

TEST(ScriptHost, EachGameIsRecognisedAndBootsItsOwnMainScript) {
    // One row: the name in settings.xml, a marker file to create, the start of the expected log
    // line, and the folder whose main script must run.
    struct Case {
        const char* game;
        const char* ownFile;
        const char* line;
        const char* mainPath;
    };
    // The name orvanti stands for two games, told apart by which marker file exists. An unknown
    // name falls back to orv3 with a warning. The file none.lua marks nothing and just fills the
    // column.
    const Case cases[] = {
        {"orvanti3", "none.lua", "[game] orv3 (settings.xml game=orvanti3)", "ui"},
        {"orvanti", "ui/uihelp.lua", "[game] orv2 (settings.xml game=orvanti, ui/uihelp.lua)", "ui"},
        {"orvanti", "data/ports.lua", "[game] orv1 (settings.xml game=orvanti, data/ports.lua)", "ui"},
        {"zephyrshop", "none.lua", "[game] zephyr (settings.xml game=zephyrshop)", "scripts"},
        {"other", "none.lua", "[game] orv3 (WARNING: settings.xml game='other' is not recognised", "ui"},
    };
    for (const Case& c : cases) {
        // Both main scripts are present in every case and print their folder's name, so the output
        // tells which one was started. The marker file is empty, as its presence is enough.
        const Scenario game{{"settings.xml", writeSettings({{"game", c.game}})},
                            {c.ownFile, ""},
                            {"ui/mainloop.lua", "return function() DebugOut('ui') HandleGetMessage() end"},
                            {"scripts/mainloop.lua", "return function() DebugOut('scripts') HandleGetMessage() end"}};
        const RunResult run = game.play("wait 50");
        EXPECT_TRUE(run.passed());
        EXPECT_TRUE(run.says(c.line));
        EXPECT_TRUE(run.says(std::string("[debug] ") + c.mainPath));
    }
}

}  // namespace
}  // namespace kestrel::test
