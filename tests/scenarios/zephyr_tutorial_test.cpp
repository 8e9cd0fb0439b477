#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "base/files.h"
#include "support/app/sample_game.h"
#include "support/app/scenario.h"
#include "support/base/project_paths.h"
#include "support/gfx/images.h"

namespace kestrel::test {
namespace {

/// A new player at level 4, who goes through the pre-level screen to the shop floor, whose start runs the tutorials.
std::string toTheShop(bool newPlayer) {
    return std::string("expect-window scripts/mainmenu.lua\n") +
           (newPlayer ? "lua CreateNewUser('Ann') SetManagedValue('highest_level', 3, true) SetCurrentLevel(4)\n"
                      : "") +
           openModal("scripts/shopfloor.lua") +
           "expect-window scripts/prelevel.lua\n"
           "wait 300\n";
}

/// The player's progress file, as the run left it.
std::string progressOf(const Scenario& game) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game.folder().path())) {
        if (entry.path().filename() != "zephyr-progress.txt") continue;
        const std::optional<Bytes> bytes = readWholeFile(entry.path());
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
    return {};
}

void keep(const Scenario& game, const std::string& shot) {
    EXPECT_TRUE(replaceFile(buildPath("screenshots/zephyr_" + shot), gfx::encodePng(game.image(shot))));
}

int brightness(const gfx::ImageData& picture, int x, int y) {
    const Rgba pixel = pixelAt(picture, x, y);
    return pixel[0] + pixel[1] + pixel[2];
}

TEST(SpinOffTutorials, DimAllButTheirTargetRefuseOtherClicksAndDoNotComeBack) {
    const Scenario game;
    writeSpinOff(game);
    const RunResult run = game.play(withScenarioPaths(
        game, toTheShop(true) +
                  // Before the level: only the tabs and the buttons that the step names take clicks.
                  "expect-dump 1000 tutorial=tutorial_upgrades step=1/1\n"
                  "screenshot-logical {tutorial_prelevel.png}\n" +
                  // A tab ends it; the list beside it refuses nothing, the floor's preview is no target.
                  clickAt(160, 57) + "expect-dump 1000 tutorial=tutorial_upgrades step=2/1 done\n" + clickAt(680, 555) +
                  // The level starts, and with it the first tutorial.
                  "expect-dump 3000 tutorial=intro step=1/5\n"
                  "wait 700\n"
                  "screenshot-logical {tutorial_welcome.png}\n" +
                  // The first step goes on by its own button alone.
                  clickAt(50, 300) + "wait 300\n" + "expect-dump 100 tutorial=intro step=1/5\n" + clickAt(400, 320) +
                  "expect-dump 1000 tutorial=intro step=2/5\n"
                  "wait 700\n"
                  "screenshot-logical {tutorial_sign.png}\n" +
                  clickAt(400, 450) + "wait 300\n" + "expect-dump 100 tutorial=intro step=2/5\n" + clickAt(300, 60) +
                  "expect-dump 1000 tutorial=intro step=3/5\n"
                  "wait 700\n" +
                  clickAt(400, 450) +
                  // The step's delay moves it on half a second after the click.
                  "expect-dump 100 tutorial=intro step=3/5\n"
                  "expect-dump 1500 tutorial=intro step=4/5\n"
                  "wait 300\n"
                  "screenshot-logical {tutorial_counter.png}\n" +
                  // No box: a click anywhere goes on.
                  clickAt(50, 300) + "expect-dump 1000 tutorial=intro step=5/5\n" +
                  "wait 1600\n"
                  "screenshot-logical {tutorial_done.png}\n" +
                  clickAt(400, 315) + "expect-dump 1000 tutorial=intro step=6/5 done\n" + "wait 1000\n" + "dump\n"));
    ASSERT_TRUE(run.passed());
    const std::string progress = progressOf(game);
    EXPECT_NE(progress.find("tutorial.intro=3"), std::string::npos) << progress;
    EXPECT_NE(progress.find("tutorial.tutorial_upgrades=3"), std::string::npos) << progress;
    EXPECT_EQ(run.out.substr(run.out.rfind("[windows]")).find("tutorial_window"), std::string::npos)
        << "faded out and gone";

    for (const char* shot : {"tutorial_prelevel.png", "tutorial_welcome.png", "tutorial_sign.png",
                             "tutorial_counter.png", "tutorial_done.png"}) {
        keep(game, shot);
    }
    // Dimmed but for the sign; the last step does not dim.
    const gfx::ImageData welcome = game.image("tutorial_welcome.png");
    const gfx::ImageData sign = game.image("tutorial_sign.png");
    const gfx::ImageData done = game.image("tutorial_done.png");
    EXPECT_GT(brightness(sign, 300, 60), brightness(welcome, 300, 60));
    // The sign that the step points at is bright from end to end: nothing of the shop's covers it.
    int bright = 0;
    int longest = 0;
    for (int x = 0; x < 800; ++x) {
        bright = brightness(sign, x, 55) > 450 ? bright + 1 : 0;
        longest = std::max(longest, bright);
    }
    EXPECT_GT(longest, 200);
    EXPECT_LT(brightness(sign, 400, 450), brightness(done, 400, 450) * 3 / 4);

    // A second process: both tutorials were completed, so neither shows again.
    const RunResult again = game.play(toTheShop(false) + clickAt(680, 555) + "wait 2000\ndump\n");
    ASSERT_TRUE(again.passed());
    EXPECT_TRUE(again.neverSays("tutorial="));
}

/// The line of the last dump that holds `text`.
std::string lastDumpLine(const RunResult& run, std::string_view text) {
    const std::size_t found = run.out.rfind(text);
    if (found == std::string::npos) return {};
    const std::size_t start = run.out.rfind('\n', found) + 1;
    return run.out.substr(start, run.out.find('\n', found) - start);
}

TEST(SpinOffTutorials, OpenOverTheShopOnceTheStoryClosedAndTakeTheWholePointerWhenAnyClickGoesOn) {
    const Scenario game;
    writeSpinOff(game);
    const RunResult run = game.play(
        "expect-window scripts/mainmenu.lua\n"
        "lua CreateNewUser('Ann') SetCurrentLevel(1)\n" +
        openModal("scripts/shopfloor.lua") +
        "expect-window scripts/plotwindow.lua 3000\n"
        "wait 600\n" +
        clickAt(300, 250) + "wait 600\n" + clickAt(345, 399) +
        "expect-dump 3000 tutorial=intro step=1/5\n"
        "wait 700\n" +
        clickAt(400, 320) + "expect-dump 1000 tutorial=intro step=2/5\n" +
        // A pointer that leaves a sprite of the tutorial's own is the tutorial's for that one move.
        "wait 700\nmove 400 450\nwait 100\n" + clickAt(300, 60) +
        "expect-dump 1000 tutorial=intro step=3/5\n"
        "wait 700\n" +
        clickAt(400, 450) +
        "expect-dump 1500 tutorial=intro step=4/5\n"
        "wait 300\n"
        // Leave lies under the tutorial's fourth step, which any click moves on.
        "move 110 565\n"
        "wait 100\n"
        "dump\n"
        "click 110 565\n"
        "expect-dump 1000 tutorial=intro step=5/5\n"
        "expect-window scripts/shopfloor.lua\n"
        // A step that waits for its own button lets the windows beneath take the rest.
        "wait 700\n" +
        clickAt(110, 565) + "expect-lua 1000 not IsGameLoaded()\n");
    ASSERT_TRUE(run.passed());
    // The tutorial joined the shop floor's modal, at its front, after the story's modal closed.
    const std::size_t shop = run.out.find("Modal \"scripts/shopfloor.lua\"", run.out.find("tutorial=intro"));
    ASSERT_NE(shop, std::string::npos);
    const std::size_t next = run.out.find('\n', shop) + 1;
    EXPECT_NE(run.out.substr(next, run.out.find('\n', next) - next).find("VTutorialWindow"), std::string::npos)
        << run.out;
    EXPECT_NE(lastDumpLine(run, "Button \"leave\"").find(" state=0 "), std::string::npos) << "not hovered";
}

TEST(SpinOffTutorials, LetTheUpgradesGoBackToTheMap) {
    const Scenario game;
    writeSpinOff(game);
    const RunResult run = game.play(toTheShop(true) + "expect-dump 1000 tutorial=tutorial_upgrades step=1/1\n" +
                                    clickAt(460, 555) + "expect-lua 1000 not IsGameLoaded()\n");
    EXPECT_TRUE(run.passed());
}

TEST(SpinOffTutorials, StoreTheSwitchWhenSkipped) {
    const Scenario game;
    writeSpinOff(game);
    const RunResult run = game.play(toTheShop(true) + clickAt(680, 555) +
                                    "expect-dump 3000 tutorial=intro step=1/5\n"
                                    "wait 700\n" +
                                    clickAt(690, 565) + "expect-dump 1000 tutorial=intro step=6/5 done\n");
    ASSERT_TRUE(run.passed());
    const std::string progress = progressOf(game);
    EXPECT_NE(progress.find("tutorials.show=0"), std::string::npos) << progress;
    EXPECT_NE(progress.find("tutorial.intro=1"), std::string::npos) << "skipped, not completed: " << progress;
}

}  // namespace
}  // namespace kestrel::test
