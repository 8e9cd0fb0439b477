#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>

#include "base/files.h"
#include "base/paths.h"
#include "sdk/user/text_files.h"
#include "support/app/game_trees.h"
#include "support/app/scenario.h"

namespace kestrel::test {
namespace {

constexpr char kMain[] = "ui/mainloop.lua";

/// Each file below the folder with its content.
std::map<std::string, std::string> filesIn(const TempFolder& folder, const std::string& relative) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path(relative))) {
        const std::string name = utf8Path(std::filesystem::relative(entry.path(), folder.path(relative)));
        files[name] = entry.is_regular_file() ? folder.read(relative + "/" + name) : "(folder)";
    }
    return files;
}

/// Waits until a file that a running program writes holds the text. Its output cannot be read while it runs on every
/// system, and its files can.
void awaitFile(const TempFolder& folder, const std::string& relative, std::string_view text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    for (;;) {
        const std::optional<Bytes> bytes = readWholeFile(folder.path(relative));
        if (bytes && asText(*bytes).find(text) != std::string_view::npos) return;
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no '" << text << "' in " << relative;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string inUseLine(const std::string& folder) {
    return "[users] the game is already running with the user folder " + folder + ": quitting\n";
}

TEST(UserFolder, IsUsedByOneEngineAtATimeUntilItEnds) {
    const Scenario game{{kMain, kIdleMain}};
    Program first = game.start(R"(
        lua CreateNewUser('Ann') SaveGameString('{money=5}')
        wait 1e12)");
    awaitFile(game.folder(), "user/profiles/Ann/save.txt", "{money=5}");
    const auto kept = filesIn(game.folder(), "user");

    const RunResult second = game.play("lua CreateNewUser('Bob') SaveGameString('{money=7}')");
    EXPECT_TRUE(second.exitedWith(1));
    EXPECT_TRUE(second.says(inUseLine(game.path("user"))));
    EXPECT_TRUE(second.neverSays("[script]"));
    EXPECT_EQ(filesIn(game.folder(), "user"), kept);

    // The system lets the lock go with the process, however it ends.
    first.kill();
    first.wait();
    const RunResult third = game.play(
        "expect-lua 0 GetNumUsers() == 1 and GetCurrentUserName() == 'Ann' and LoadGameString() == "
        "'{money=5}'\n lua CreateNewUser('Cy')");
    EXPECT_TRUE(third.passed());
    EXPECT_TRUE(third.neverSays("already running"));
    EXPECT_NE(game.folder().read("user/users.txt").find("Cy\t"), std::string::npos);
}

/// The first and third games' trees, both in the library, so that either can switch to the other.
void writeFirstAndThirdGames(const Scenario& game) {
    writeGameTree(game.folder(), "one/assets", "orv1");
    writeGameTree(game.folder(), "three/assets", "orv3");
    game.folder().write("appdata/Quillory/games.cfg",
                        sdk::serializePrefs({{"folder.orv1", game.path("one")}, {"folder.orv3", game.path("three")}}));
}

// The game that a process started in a new folder keeps it though it wrote nothing there, so the game switched to
// finds its folder inside it again in the next start.
TEST(UserFolder, StaysWithTheStartedGameWhenAnotherIsSwitchedToBeforeAnyWrite) {
    const Scenario game;
    writeFirstAndThirdGames(game);
    const auto run = [&](const char* tree, const char* script) {
        game.folder().write("script.txt", script);
        return game.run({"--headless", "--assets", game.path(tree), "--userdir", game.path("user"), "--script",
                         game.path("script.txt")});
    };
    ASSERT_TRUE(run("three/assets", "switch orv1\n lua CreateNewUser('Ann')").passed());
    ASSERT_TRUE(game.folder().has("user/game.txt"));
    EXPECT_EQ(game.folder().read("user/game.txt"), "Orvanti3-Vanilla\n");

    const RunResult first = run("one/assets", "expect-lua 0 GetNumUsers() == 1 and GetUserName(0) == 'Ann'");
    EXPECT_TRUE(first.passed());
    EXPECT_TRUE(first.says("[assets] --userdir " + game.path("user") +
                           " belongs to Orvanti3-Vanilla, so Orvanti1 keeps its players and saves in " +
                           utf8Path(game.folder().path("user") / "Orvanti1") + "\n"));
    EXPECT_TRUE(run("three/assets", "expect-lua 0 GetNumUsers() == 0").passed());
}

TEST(UserFolder, IsHandedOverByASwitchToTheNextGamesFolder) {
    const Scenario game;
    writeFirstAndThirdGames(game);
    game.folder().write("script.txt", R"(
        lua CreateNewUser('Ann')
        switch orv3
        lua CreateNewUser('Bo')
        wait 1e12)");
    Program first({"--headless", "--assets", game.path("one/assets"), "--userdir", game.path("user"), "--script",
                   game.path("script.txt")},
                  game.environment, game.program);
    awaitFile(game.folder(), "user/Orvanti3-Vanilla/users.txt", "Bo\t");
    EXPECT_EQ(game.folder().read("user/game.txt"), "Orvanti1\n");
    EXPECT_EQ(game.folder().read("user/Orvanti3-Vanilla/game.txt"), "Orvanti3-Vanilla\n");

    game.folder().write("idle.txt", "expect-lua 0 GetNumUsers() == 1 and GetUserName(0) == 'Ann'");
    const auto run = [&](const char* tree) {
        return game.run({"--headless", "--assets", game.path(tree), "--userdir", game.path("user"), "--script",
                         game.path("idle.txt")});
    };
    const RunResult third = run("three/assets");
    EXPECT_TRUE(third.exitedWith(1));
    EXPECT_TRUE(third.says(inUseLine(utf8Path(game.folder().path("user") / "Orvanti3-Vanilla"))));
    // The first game's folder was let go at the switch.
    EXPECT_TRUE(run("one/assets").passed());
    first.kill();
    first.wait();
}

}  // namespace
}  // namespace kestrel::test
