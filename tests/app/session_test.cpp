/*
 * Runs whole headless sessions on small game trees in a temporary folder and checks what they
 * leave in the log, the script's globals, the user folder and the process's threads. Most tests
 * call start(), which writes the tree, sets the session up and runs one frame, and then act
 * through Lua code or close requests. The log goes to a file that takeOutput() reads and opens
 * anew, so a check sees only the lines since the last one. A session has to be reset before its
 * closing lines or its threads can be judged.
 */
#include "app/session.h"

#include <SDL3/SDL.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/window_queries.h"
#include "assets/asset_store.h"
#include "audio/audio.h"
#include "base/text.h"
#include "games/modules.h"
#include "gfx/texture_cache.h"
#include "platform/input_injector.h"
#include "script/script_host.h"
#include "support/app/game_trees.h"
#include "support/app/sample_game.h"
#include "support/assets/asset_writers.h"
#include "support/base/threads.h"
#include "support/gfx/images.h"
#include "ui/window_manager.h"

// What a test script cannot bring about or see. The rest is in the scenarios.
namespace kestrel::app {
namespace {

using testing::HasSubstr;
using testing::Not;

// The counter tells how often a close request reached AskQuit(), and exit.txt in the user folder
// proves that the exit save ran. QuitGame() opens a dialog instead and sets no flag.
constexpr char kMainWithQuitDialog[] = R"(
    asked = 0
    function AskQuit()
        asked = asked + 1
        gQuitActive = true
    end
    function QuitGame() DisplayDialog{"ui/yndialog.lua"} end
    Player = {SaveGame = function() WriteToFile("exit.txt", "saved") end}
    return function() while true do WaitForMessage() end end
)";

class SessionRun : public testing::Test {
protected:
    // The log is opened before a session exists, so the lines of setup() are caught as well.
    SessionRun() { restartLog(); }
    // This body runs before the members are destroyed, so the file is closed while its folder
    // still exists.
    ~SessionRun() override { closeLogFile(); }

    // May be called again while a session lives: emplace() destroys the old one before it builds
    // the next. A failed assertion leaves only this helper, not the test that called it.
    void start(std::string_view variantId, std::string_view mainScript) {
        test::writeGameTree(folder, "assets", variantId, mainScript);
        options = {.assets = folder.utf8("assets"), .userDir = folder.utf8("user"), .headless = true};
        session.emplace(options, hold);
        ASSERT_EQ(session->setup(), std::nullopt);
        session->frame();
    }

    void requestClose() {
        // The request is acted on in a frame, so one is run before the caller looks at the result.
        session->input().requestQuit();
        session->frame();
    }

    script::ScriptContext& context() { return *session->context(); }
    void runLua(std::string_view code) { context().host->runString(code); }
    // Lua evaluates the condition into a global of the same name, which is then read back. "asked
    // == 1" runs as "holds = asked == 1".
    bool holds(const std::string& condition) {
        runLua("holds = " + condition);
        return context().host->isGlobalTrue("holds");
    }

    void restartLog() {
        std::string error;
        // The old file has to be closed first, as the same path is opened again. takeOutput()
        // relies on the new file starting empty.
        closeLogFile();
        ASSERT_TRUE(openLogFile(folder.utf8("run.log"), error)) << error;
    }

    std::string takeOutput() {
        std::string text = folder.read("run.log");
        restartLog();
        return text;
    }

    test::TempFolder folder;
    Options options;
    UserFolderHold hold;
    // Declared last and so destroyed first, while the folder and the hold that it was given still
    // exist.
    std::optional<Session> session;
};

// The same wrong argument twice: one run may warn about it only once.
constexpr char kMainWithOnceOnlyWarnings[] = R"(
    LoadPortFileList(5)
    LoadPortFileList(5)
    return function() while true do WaitForMessage() end end
)";

TEST_F(SessionRun, ASecondRunInTheSameProcessRepeatsTheFirstRunsLines) {
    // The lines of each run without their times, and without the line that opens the log.
    std::vector<std::string> outputs;
    for (int run = 0; run < 2; ++run) {
        start("orv3", kMainWithOnceOnlyWarnings);
        // Destroying the session before the log is read makes its closing lines part of the
        // comparison.
        session.reset();
        const std::string output = takeOutput();
        std::string lines;
        for (const std::string_view line : split(output, '\n')) {
            // Keeps what follows the first "] ", which cuts the time and leaves the tag, such as
            // "[lua-arg]". The min() keeps the start within an empty line, where substr() would
            // otherwise throw.
            const std::string_view text = line.substr(std::min(line.find("] ") + 2, line.size()));
            if (!text.starts_with("[log] opened")) lines.append(text).append("\n");
        }
        outputs.push_back(lines);
    }
    const std::string warning = "[lua-arg] LoadPortFileList arg 1: expected table, got number\n";
    const std::size_t first = outputs[0].find(warning);
    ASSERT_NE(first, std::string::npos) << outputs[0];
    EXPECT_EQ(outputs[0].find(warning, first + 1), std::string::npos) << outputs[0];
    // Equal output means that the second run warned again, so the memory of warnings already given
    // must end with the session.
    EXPECT_EQ(outputs[1], outputs[0]);
}

TEST_F(SessionRun, AStartThatStopsHalfWayLeavesNoWorkOfItsOwnBehind) {
    // Pictures for the decoder, a table for the module to build and a missing test script, which stops the start
    // once all three of its early workers run.
    test::writeGameTree(folder, "assets", "orv3", "Backdrop{image = 'art/title'} " + std::string(test::kIdleMain));
    folder.write("assets/art/title.png", test::solidPng(640, 480));
    options = {.assets = folder.utf8("assets"),
               .userDir = folder.utf8("user"),
               .script = folder.utf8("missing.txt"),
               .headless = true};
    // The thread sanitizer starts a helper thread of its own along with the process's first one, which must not count.
    std::thread([] {}).join();
    const std::optional<std::size_t> threadsBefore = test::settledThreadCount();
    session.emplace(options, hold);
    // setup() gives an exit code when the start has to stop and nullopt when the session can go
    // on.
    EXPECT_EQ(session->setup(), kExitBadInput);
    // The threads are counted after this, because the workers belong to the session and may live
    // as long as it does.
    session.reset();
    EXPECT_EQ(test::threadCountOnceItIs(threadsBefore), threadsBefore);
    EXPECT_THAT(takeOutput(), HasSubstr("cannot read script"));
}

// The first screen's music is looked up in the same table while the window opens, without a word of its own.
TEST_F(SessionRun, TheEventSpecsLinesAreLoggedOnceAndWhereTheAudioStarts) {
    test::writeGameTree(folder, "assets", "orv3");
    // Two labels, "main_menu" and "x", make the two events of the summary line.
    folder.write("assets/aurel/aurellite.spec", ":\"main_menu\"\nplay Music menu.ogg loop\n\n:\"x\"\nplay Sfx\n\n");
    options = {.assets = folder.utf8("assets"), .userDir = folder.utf8("user"), .headless = true};
    session.emplace(options, hold);
    ASSERT_EQ(session->setup(), std::nullopt);
    session->frame();
    session.reset();
    const std::string output = takeOutput();
    const std::string summary = "[audio] aurellite.spec: 2 events";
    const std::size_t first = output.find(summary);
    ASSERT_NE(first, std::string::npos) << output;
    EXPECT_EQ(output.find(summary, first + 1), std::string::npos) << output;
    // Also fails when there is no display line at all, since npos is greater than any position.
    EXPECT_LT(output.find("[display] "), first) << output;
}

// The samples' starts put work on threads of their own (pictures decoded ahead, the third game's event table, sounds
// read ahead), which the thread sanitizer's run watches here.
TEST_F(SessionRun, EachSampleStartsWithItsEarlyWorkersAndDrawsItsFirstFrames) {
    // Each game with the window that must be on show after three frames.
    const std::pair<const char*, const char*> samples[] = {{"orv1", "ui/players.lua"},
                                                           {"orv2", "ui/mainmenu.lua"},
                                                           {"orv3", "ui/mainmenu.lua"},
                                                           {"zephyr", "scripts/mainmenu.lua"}};
    for (const auto& [sample, firstWindow] : samples) {
        SCOPED_TRACE(sample);
        const test::TempFolder game;
        for (const test::TestFile& file : test::sampleGameFiles(sample))
            game.write("assets/" + file.name, file.content);
        // This game's executable lies beside the assets folder, not in it.
        if (std::string_view(sample) == "zephyr") game.write("ZephyrRun.exe", test::spinOffExecutable());
        options = {.assets = game.utf8("assets"), .userDir = game.utf8("user"), .headless = true};
        session.emplace(options, hold);
        ASSERT_EQ(session->setup(), std::nullopt);
        for (int frame = 0; frame < 3; ++frame) session->frame();
        EXPECT_TRUE(session->running());
        EXPECT_TRUE(ManagerQueries(context().windows).isWindowShown(firstWindow));
        session.reset();
        // Each sample has a user folder of its own, so the hold is released before the next
        // session asks for another. It also has to happen before the folder goes at the end of
        // this round.
        hold.letGo();
        EXPECT_THAT(takeOutput(), Not(HasSubstr("[lua-error]")));
    }
}

TEST_F(SessionRun, ACloseRequestAsksTheGameAndASecondOneQuits) {
    start("orv3", kMainWithQuitDialog);
    requestClose();
    EXPECT_TRUE(session->running());
    EXPECT_TRUE(holds("asked == 1"));
    requestClose();
    EXPECT_FALSE(session->running());
    // Still 1: the second request quits without asking the script again. The session object exists
    // until the test ends, so its Lua state can be read after it has stopped running.
    EXPECT_TRUE(holds("asked == 1"));
    EXPECT_THAT(takeOutput(), HasSubstr("[app] close request again: quitting now (the exit save runs)\n"));
}

TEST_F(SessionRun, TheFirstGamesQuitDialogIsKnownByItsScript) {
    folder.write("assets/ui/yndialog.lua", "MakeDialog{}");
    start("orv1", kMainWithQuitDialog);
    // Only QuitGame() opens this dialog, and it leaves gQuitActive alone. The second request can
    // therefore tell that the question is open only by the window that is shown.
    requestClose();
    EXPECT_TRUE(session->running());
    EXPECT_TRUE(ManagerQueries(context().windows).isWindowShown("ui/yndialog.lua"));
    requestClose();
    EXPECT_FALSE(session->running());
}

TEST_F(SessionRun, ACloseRequestWaitsForATravelToEnd) {
    start("orv3", kMainWithQuitDialog);
    runLua("gTravelActive = true");
    requestClose();
    // One more frame shows that the waiting request is not delivered while the travel lasts.
    session->frame();
    EXPECT_TRUE(holds("asked == 0"));
    EXPECT_THAT(takeOutput(),
                HasSubstr("[app] close request ignored: travel active (the quit dialog follows the landing)\n"));

    // No new request is made from here on. The one kept from before must reach AskQuit() by
    // itself, and just once.
    runLua("gTravelActive = false");
    session->frame();
    session->frame();
    EXPECT_TRUE(holds("asked == 1"));
    EXPECT_TRUE(session->running());
    EXPECT_THAT(takeOutput(), HasSubstr("[app] quit dialog delivered after landing\n"));
}

TEST_F(SessionRun, ASecondCloseRequestDoesNotWaitForTheTravel) {
    start("orv3", kMainWithQuitDialog);
    runLua("gTravelActive = true");
    requestClose();
    requestClose();
    EXPECT_FALSE(session->running());
}

TEST_F(SessionRun, ACloseRequestQuitsAtOnceWhenTheGameCannotAsk) {
    // The second script does define AskQuit(), but its main function dies with an error, so nobody
    // is left to show the question.
    for (const char* mainScript : {test::kIdleMain, "function AskQuit() end return function() error('dead') end"}) {
        start("orv3", mainScript);
        EXPECT_TRUE(session->running());
        requestClose();
        EXPECT_FALSE(session->running()) << mainScript;
        // Quitting this way is a normal end, even after the main function's error.
        EXPECT_EQ(session->finish(), kExitSuccess);
    }
}

TEST_F(SessionRun, TheExitSaveRunsOnlyAfterALoadOrASave) {
    start("orv3", kMainWithQuitDialog);
    // Creating and choosing a user is not enough to make the exit save run.
    runLua("CreateNewUser('Ann') SetCurrentUser(0)");
    session->finish();
    EXPECT_FALSE(folder.has("user/exit.txt"));
    EXPECT_THAT(takeOutput(), HasSubstr("[save] exit save skipped: no game was loaded or saved in this run\n"));

    // Either step alone must allow the exit save, so each gets a session of its own.
    for (const char* step : {"SaveGameString('{}')", "LoadGameString()"}) {
        start("orv3", kMainWithQuitDialog);
        runLua(step);
        session->finish();
        // remove() returns true only if the file was there. It also clears the way for the next
        // round, which must write the file itself.
        EXPECT_TRUE(std::filesystem::remove(folder.path("user/exit.txt"))) << step;
        EXPECT_THAT(takeOutput(), Not(HasSubstr("exit save skipped")));
    }
}

TEST_F(SessionRun, AVolumeSliderChangesItsOwnLevelOnly) {
    start("orv3", test::kIdleMain);
    context().windows.sliderHook("musicslider", 0.25F);
    // A slider that is not for sound must change no level. If it did, 0.125 would show up in one
    // of the three below.
    context().windows.sliderHook("brightness", 0.125F);
    const audio::Audio& audio = *context().audio;
    EXPECT_EQ(std::tuple(audio.sfxLevel(), audio.musicLevel(), audio.envLevel()), std::tuple(0.75F, 0.25F, 0.5F));
}

TEST_F(SessionRun, TexturesAreUploadedAgainAfterADeviceResetAndDroppedWithTheirWindows) {
    folder.write("assets/image/a.png", test::solidPng(2, 2));
    start("orv3", test::kIdleMain);
    runLua("id = PushModal('x') MakeDialog{Bitmap{image = 'image/a'}}");
    // A weak pointer, because a shared one would keep the texture alive and hide whether the
    // window lets go of it.
    const std::weak_ptr<gfx::Texture> texture = context().windows.textures->loadTexture("image/a");
    const gfx::TextureHandle first = texture.lock()->handle;

    // The order matters, as both rounds compare with the first handle. Lost render targets must
    // leave it as it is, while a device reset must replace it, after which it would differ in any
    // later round.
    for (const SDL_EventType type : {SDL_EVENT_RENDER_TARGETS_RESET, SDL_EVENT_RENDER_DEVICE_RESET}) {
        SDL_Event reset{.type = type};
        SDL_PushEvent(&reset);
        session->frame();
        ASSERT_FALSE(texture.expired());
        EXPECT_EQ(texture.lock()->handle != first, type == SDL_EVENT_RENDER_DEVICE_RESET);
    }

    runLua("PopModal(id)");
    // The texture is looked at only after a frame has followed the closing of the window.
    session->frame();
    EXPECT_TRUE(texture.expired());
}

TEST(WindowTitle, IsTheGamesOwnStringWhereItHasOne) {
    const script::GameModule& zephyr = *findGameModule("zephyr");
    test::TestAssets tree;
    // Without a strings file the title comes from the module.
    EXPECT_EQ(windowTitle(zephyr, &tree.store()), "The Zephyr Run");
    tree.write("strings/en/strings.xml", test::writeSpreadsheet({{"app_title", "Zéphyr"}}));
    EXPECT_EQ(windowTitle(zephyr, &tree.store()), "Zéphyr");
    // The strings file is still there, yet this game keeps its built-in title: the lookup depends
    // on the module, not just on the file.
    EXPECT_EQ(windowTitle(*findGameModule("orv2"), &tree.store()), "Orvanti 2");
}

}  // namespace
}  // namespace kestrel::app
