/*
 * Plays rounds of the factory game in the real program, once for each of two factory types, and
 * reads the state from its text dumps. The fixture writes the game's files, and playRound adds a
 * main script with the chosen type and settings, starts a round and appends the test's own
 * commands. The tests compare dumps to show that a seed repeats a round, that a new round keeps
 * nothing of the last one, and that a pause stops the clock.
 */
#include <gtest/gtest.h>

#include <regex>

#include "support/app/scenario.h"
#include "support/game/factory_files.h"

namespace kestrel::test {
namespace {

// The test parameter is the factory type, which playRound hands to the Lua side as gFactoryType.
struct FactoryScenario : testing::TestWithParam<const char*> {
    FactoryScenario() {
        for (const TestFile& file : factoryFiles()) game.write(file);
    }

    /// Starts a round, with `keys` in place of the factory's own, and follows the script.
    RunResult playRound(const std::string& keys, const std::string& script, const Arguments& arguments = {}) {
        // The text in keys becomes the inside of a Lua table, so it has to be a list of fields
        // such as "gunspeed = 400", and empty text gives an empty table. Each call replaces the
        // main script of the call before.
        game.write({"ui/mainloop.lua", "gFactoryType = '" + std::string(GetParam()) + "' gFactoryKeys = {" + keys +
                                           "} return function() DoMainWindow('ui/factory.lua') end"});
        // StartGame may only be called once the factory window is there, hence the expectation in
        // front of it.
        return game.play("expect-window ui/factory.lua\n lua StartGame()\n" + script + "\n quit", arguments);
    }

    Scenario game;
};

/// The first group of each match.
std::vector<std::string> findAll(const RunResult& run, const char* pattern) {
    // The expression needs a name, because the iterators refer to it while the vector is filled. A
    // dot matches no line break, so each match stays within one line.
    const std::regex expression(pattern);
    return {std::sregex_token_iterator(run.out.begin(), run.out.end(), expression, 1), {}};
}

TEST_P(FactoryScenario, AutoshootScoresAndASeedPlaysTheSameRoundAgain) {
    const auto dumpsOfSeed = [&](const char* seed) {
        // The round lasts 5000 ms, so the first dump, after 4000, shows it under way and the
        // second shows it finished.
        const RunResult run =
            playRound("gametime = 5000, colorcount = 2, missed = {}, gridspeed = 800, producttime = 1200",
                      R"(autoshoot 6000
                                           wait 4000
                                           dump
                                           expect-dump 20000 state=5
                                           expect-window result
                                           expect-lua 0 gFinalScore > 0
                                           dump)",
                      {"--seed", seed});
        EXPECT_TRUE(run.passed());
        EXPECT_TRUE(run.neverSays("[sprite]"));
        return findAll(run, "(.* state=. paused.*| +sprite .*)");
    };
    const std::vector<std::string> first = dumpsOfSeed("7");
    EXPECT_EQ(dumpsOfSeed("7"), first);
    // Also guards the comparison above: if the pattern found nothing, all the lists would be empty
    // and equal, and this would fail.
    EXPECT_NE(dumpsOfSeed("8"), first);
}

TEST_P(FactoryScenario, MissesShutItDownAndANewRoundStartsClean) {
    const std::string shotAtTheWall = "click 5 540\n wait 300\n";
    // Autoshoot is over after 4000 ms, before the first click at the wall. The only dump comes
    // after the second StartGame, so the sprite checks below see the new round alone, although
    // ingredients were still there at the end of the old one.
    const RunResult run = playRound("gunspeed = 400, gridspeed = 800, producttime = 1200, productspacing = 100",
                                    "autoshoot 4000\n wait 4500\n" + shotAtTheWall + shotAtTheWall + shotAtTheWall +
                                        shotAtTheWall + R"(expect-dump 5000 state=5
                                                           expect-dump 0 misses=3
                                                           expect-window result
                                                           expect-sprite ingredient: 3 0
                                                           lua StartGame()
                                                           expect-dump 100 state=1 paused=0
                                                           expect-label score 0
                                                           dump)");
    EXPECT_TRUE(run.passed());
    EXPECT_TRUE(run.says("score=0 bonus=0 misses=0 cursor=gun_aimer speed=1.00 shots=0"));
    for (const char* gone : {"ingredient:", "cell:", "product ", "case ", "bonus "}) {
        EXPECT_TRUE(run.neverSays(std::string(" sprite ") + gone));
    }
    // Proves that the dump does list sprites, without which the checks for absent ones would mean
    // nothing.
    EXPECT_TRUE(run.says("sprite piston_arm"));
}

TEST_P(FactoryScenario, EachKindOfPauseFreezesItAndItResumesWithoutABurst) {
    std::string script = "autoshoot 9000\n wait 2300\n";
    // Getting the focus back must not end the pause: in all three cases the game stays paused
    // until ResumeGame.
    for (const char* pause : {"key Escape", "lua PauseGame('game_paused')", "focus lost\n wait 50\n focus gained"}) {
        script += std::string(pause) + R"(
            expect-dump 100 state=2 paused=1
            expect-label reason game_paused
            wait 200
            dump
            wait 700
            dump
            lua ResumeGame()
            wait 100
            dump
        )";
    }
    const RunResult run = playRound("", script);
    EXPECT_TRUE(run.passed());

    const std::vector<std::string> states = findAll(run, "( clock=.*)");
    const std::vector<std::string> clocks = findAll(run, " clock=([0-9]+)");
    // Three pauses with three dumps each. The loop below indexes by threes, so a missing dump must
    // stop the test here.
    ASSERT_EQ(states.size(), 9U) << run.out;
    for (std::size_t first = 0; first < states.size(); first += 3) {
        EXPECT_EQ(states[first + 1], states[first]);
        // The clock counts down, and after the resume it may lose only about the 100 ms waited,
        // between 80 and 140. Had the paused time been made up, the 700 ms between the first two
        // dumps would show here as well.
        EXPECT_NEAR(std::stoi(clocks[first + 1]) - std::stoi(clocks[first + 2]), 110, 30);
    }
}

// The parameter itself names each instance, so a further type must be unique and made of
// characters that GoogleTest allows in test names.
INSTANTIATE_TEST_SUITE_P(Both, FactoryScenario, testing::Values("ChocolateFactory", "CoffeeFactory"),
                         [](const auto& instance) { return instance.param; });

}  // namespace
}  // namespace kestrel::test
