/*
 * Starts the built program on small game trees and judges it from outside, by its exit code,
 * console text, log file, preferences and screenshots. Each test owns a Scenario, whose folder and
 * environment carry over from one run to the next, so a test with several runs depends on their
 * order. Commands in a test script drive a run, and their expectations feed into its exit code.
 * The tests follow a session from failed set-up through frame limits, diagnostics, focus and
 * fullscreen to a close request.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "support/app/game_trees.h"
#include "support/app/scenario.h"

namespace kestrel::test {
namespace {

using testing::HasSubstr;

constexpr char kMain[] = "ui/mainloop.lua";

TEST(SetUp, EndsTheRunBeforeItsFirstFrameWhenItFails) {
    Scenario game;
    game.folder().write("broken/ui/mainloop.lua", "this is no Lua");
    const std::string nowhere = game.path("nowhere");
    // Exit code 2 stands for a path on the command line that cannot be used, 1 for a start that
    // fails later. The broken tree is run twice, once for each line it must print, and "0 frames"
    // shows that the loop was never entered.
    const std::tuple<Arguments, int, std::string> cases[] = {
        {{"--assets", nowhere}, 2, "assets directory '" + nowhere + "' does not exist or is not a directory\n"},
        {{"--script", nowhere}, 2, "cannot read script '" + nowhere + "'\n"},
        {{"--assets", game.path("broken")}, 1, "script host failed to boot\n"},
        {{"--assets", game.path("broken")}, 1, "[app] exit after 0 frames\n"},
    };
    for (const auto& [arguments, exitCode, message] : cases) {
        const RunResult run = game.play("wait 100", arguments);
        EXPECT_TRUE(run.exitedWith(exitCode));
        EXPECT_TRUE(run.says(message));
    }

    // The directory exists here but holds no ui/mainloop.lua, which has an exit code of its own, 3
    // instead of 2.
    const RunResult noGame = game.run({"--assets", game.path("assets")});
    EXPECT_EQ(noGame.exitCode, 3);
    EXPECT_EQ(noGame.err, "[assets] no game in '" + game.path("assets") + "' (ui/mainloop.lua is missing): quitting\n");

    // With --no-assets the run gets past the check for a game, which would end it with 3, and
    // reaches the start of SDL.
    game.environment["SDL_VIDEO_DRIVER"] = "there-is-none";
    const RunResult noVideo = game.run({"--no-assets", "--userdir", game.path("user")});
    EXPECT_TRUE(noVideo.exitedWith(1));
    EXPECT_TRUE(noVideo.says("--no-assets: showing the test scene\nSDL_Init failed: "));
}

TEST(SetUp, GoesOnWithoutALogFileAReportOrAnAudioDevice) {
    // Main returns at once, which ends a run by itself, so the runs below need neither a frame
    // limit nor a quit command.
    Scenario game{{kMain, "return function() end"}};
    const std::string nowhere = game.path("no/file");
    const RunResult run = game.play("", {"--log", nowhere, "--log-unimplemented", nowhere});
    EXPECT_TRUE(run.passed());
    EXPECT_NE(run.err.find("cannot open log file '" + nowhere + "' (continuing without a log file)\n"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.says("cannot write '" + nowhere + "'\n"));

    game.environment["SDL_AUDIO_DRIVER"] = "there-is-none";
    const RunResult silent = game.run({"--assets", game.path("assets")});
    EXPECT_TRUE(silent.passed());
    EXPECT_TRUE(silent.says("[audio] no audio device ("));
}

// Neither run passes --userdir. The first one is the control: with the scenario's usual
// environment the warning must stay away.
TEST(SetUp, WarnsThatSavesAreLostWithoutAUserFolder) {
    Scenario game{{kMain, "return function() end"}};
    EXPECT_TRUE(game.run({"--assets", game.path("assets")}).neverSays("no user folder"));
    for (const char* name : {"APPDATA", "XDG_DATA_HOME", "HOME"}) game.environment[name] = "";
    const RunResult run = game.run({"--assets", game.path("assets")});
    EXPECT_TRUE(run.passed());
    EXPECT_TRUE(run.says("warning: no user folder was found"));
}

TEST(SetUp, TheSeedDecidesTheDraws) {
    // The first draw of MT19937 is 0.417 with the seed 1 and 0.076 with 7.
    const Scenario game{{kMain, kIdleMain}};
    // Without --seed the result must be that of seed 1. The draw scales to the range's 1000
    // values: 0.417 gives 417, and 0.076 gives 76. An extra draw before this one would shift both
    // results.
    EXPECT_TRUE(game.play("expect-lua 0 RandRange(0, 999) == 417").passed());
    const RunResult seven = game.play("expect-lua 0 RandRange(0, 999) == 76", {"--seed", "7"});
    EXPECT_TRUE(seven.passed());
    EXPECT_TRUE(seven.says("[script] seed 7\n"));
}

TEST(Frames, EndWithTheirLimitAQuitMessageOrMain) {
    // Each case holds the Lua that Main starts with, the line that must appear exactly once, and a
    // text that would betray another reason for the exit.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"", "[app] exit after 20 frames\n", "[app] exit: "},
        {"Pause(50) PostMessage(CreateNamedMessage(kQuitNow, ''))", "[app] exit: kQuitNow\n", "20 frames"},
        {"Pause(50) do return end", "[app] exit: Main returned\n", "20 frames"},
    };
    for (const auto& [start, said, unsaid] : cases) {
        // Lua accepts a return only as the last statement of a block, hence the "do return end" in
        // front of the loop. The wait of 5000 ms outlasts the limit, as 20 frames take about 333
        // ms.
        const Scenario game{{kMain, format("return function() %s while true do WaitForMessage() end end", start)}};
        const RunResult run = game.play("wait 5000", {"--frames", "20"});
        EXPECT_TRUE(run.passed());
        EXPECT_EQ(run.count(said), 1) << run.out;
        EXPECT_TRUE(run.neverSays(unsaid));
    }
}

TEST(Diagnostics, GoToTheConsoleAndTheLogFile) {
    const Scenario game;
    // A frame lasts 1000/60 ms, so a wait of 990 ms ends with the first frame at or after it:
    // frame 60, at 1000.0 ms. Without a main script there is no script host to report on.
    EXPECT_TRUE(game.play("wait 990\n key F10")
                    .says("[diag] ---- BEGIN diagnostics ----\nengine clock: platform now 1000.0 ms, frame 60\n"
                          "(no script host)\n[diag] ---- END diagnostics ----\n"));

    game.write({kMain, kIdleMain});
    const RunResult run = game.play("focus lost\n focus lost\n diag", {"--log", game.path("run.log")});
    // The second loss of focus changes nothing, so it must not be announced again.
    EXPECT_EQ(run.count("[app] background\n"), 1);
    EXPECT_TRUE(
        run.says("engine clock: platform now 33.3 ms, frame 2; script clock 16.7 ms (frame 2), window manager "
                 "clock 33.3 ms\napp: foreground=0 backgroundDelayMs=0\n"));
    EXPECT_TRUE(run.says("\nwindow tree:\n[windows] modal depth "));
    // In the log file a time stamp ending in "ms] " precedes the heading, which starts its line on
    // the console.
    EXPECT_THAT(game.folder().read("run.log"), HasSubstr("ms] window tree:\n"));
}

TEST(Background, SlowsAWindowDownUntilItHasTheFocusAgain) {
    const Scenario game{{kMain, kIdleMain}};
    game.folder().write("script.txt", "wait 0\n focus lost\n wait 0\n wait 0\n diag\n focus gained\n diag");
    // Passes no --headless. The delay expected here is 30 ms, whereas the diagnostics test above,
    // which uses play, expects 0 after the same loss of focus.
    const RunResult run = game.run(
        {"--assets", game.path("assets"), "--userdir", game.path("user"), "--script", game.path("script.txt")});
    EXPECT_TRUE(run.says("app: foreground=0 backgroundDelayMs=30\n"));
    EXPECT_TRUE(run.says("app: foreground=1 backgroundDelayMs=0\n"));
}

TEST(Fullscreen, IsRememberedWhoeverSwitchesIt) {
    const Scenario game{{kMain, kIdleMain}};
    EXPECT_TRUE(game.play("key F11").passed());
    EXPECT_THAT(game.folder().read("user/prefs.txt"), HasSubstr("fullscreen\t1\n"));
    // This run starts in fullscreen by its option and leaves it through the script function, so
    // both the key and the function must store the new state. Being inside expect-lua, the call
    // must also return a true value.
    EXPECT_TRUE(game.play("expect-lua 0 ToggleFullScreen()", {"--fullscreen"}).passed());
    EXPECT_THAT(game.folder().read("user/prefs.txt"), HasSubstr("fullscreen\t0\n"));
}

TEST(Fullscreen, ComesBackAtTheNextStartAsTheLastRunLeftIt) {
    const Scenario game{{kMain, kIdleMain}};
    const auto shot = [&](const char* name) { return "screenshot " + game.path(name) + "\n"; };
    // A display wider than the 800 pixel window lets a screenshot's width tell fullscreen from
    // windowed.
    const Arguments display{"--display-size", "1920x1080"};
    ASSERT_TRUE(game.play("key F11", display).passed());

    // Starts in fullscreen because of the F11 in the run before, then switches it off, which is
    // the state that the next run must find.
    const RunResult full = game.play(shot("full.png") + "expect-lua 0 ToggleFullScreen()\n" + shot("off.png"), display);
    ASSERT_TRUE(full.passed());
    EXPECT_TRUE(full.says("[display] fullscreen, as the last run left it\n"));
    EXPECT_EQ(game.image("full.png").width, 1920);
    EXPECT_EQ(game.image("off.png").width, 800);

    EXPECT_TRUE(game.play(shot("windowed.png"), display).neverSays("as the last run left it"));
    EXPECT_EQ(game.image("windowed.png").width, 800);
    // The command line still has the last word.
    EXPECT_TRUE(game.play(shot("forced.png"), {"--fullscreen", "--display-size", "1920x1080"}).passed());
    EXPECT_EQ(game.image("forced.png").width, 1920);
}

TEST(Playtest, RunsItsFileOnceTheViewShowsAndAgainOnF9) {
    const Scenario game{{kMain, kIdleMain}, {"ui/mapview.lua", ""}, {"ui/help.lua", ""}};
    game.folder().write("cheat.lua", "runs = (runs or 0) + 1");
    // The first F9 comes before the map view and must neither run the file nor report a skip.
    // Showing the view makes runs 1, the next F9 makes it 2, and the F9 under the help dialog is
    // skipped, so it stays 2.
    const RunResult run = game.play(R"(
        key F9
        expect-lua 0 runs == nil
        lua DisplayDialog{"ui/mapview.lua"}
        wait 100
        expect-lua 0 runs == 1
        key F9
        lua DisplayDialog{"ui/help.lua"}
        key F9
        expect-lua 0 runs == 2
    )",
                                    {"--run", game.path("cheat.lua")});
    EXPECT_TRUE(run.passed());
    EXPECT_EQ(run.count("[run] " + game.path("cheat.lua") + "\n"), 2);
    EXPECT_EQ(run.count("[run] skipped: a dialog is open\n"), 1);
}

TEST(Sigterm, IsACloseRequest) {
    if (!Program::hasSignals()) GTEST_SKIP();
    const Scenario game{{kMain, "function AskQuit() gQuitActive = true end " + std::string(kIdleMain)}};
    // The first expectation only announces that the script is being carried out. The huge timeout
    // of the second and the final wait keep the program alive until the signals arrive.
    Program program = game.start("expect-lua 0 true\n expect-lua 1e12 gQuitActive\n wait 1e12");
    program.waitFor("ok expect-lua true");
    // The first signal makes the game ask, through AskQuit, and the run goes on. Only after
    // gQuitActive is seen may the second be sent, since it has to arrive as a repeated request,
    // which ends the run.
    program.terminate();
    program.waitFor("ok expect-lua gQuitActive");
    program.terminate();
    const RunResult run = program.wait();
    EXPECT_TRUE(run.passed());
    EXPECT_TRUE(run.says("[app] close request again"));
}

}  // namespace
}  // namespace kestrel::test
