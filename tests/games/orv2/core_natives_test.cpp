/*
 * Checks what the second game adds to Lua when it starts: its window types, the screen size
 * globals, the mapping of sound names, and functions under the game's own names. The fixture
 * starts the game and empties the log, so the exact log comparison below sees only lines from its
 * test.
 */
#include <gtest/gtest.h>

#include "games/orv2/module.h"
#include "support/script/script_fixture.h"

namespace kestrel::script {
namespace {

class Orv2CoreNatives : public test::ScriptFixture, public testing::Test {
protected:
    Orv2CoreNatives() {
        start(games::orv2::module());
        takeLog();
    }
};

TEST_F(Orv2CoreNatives, DeclareTheNineteenTypesAndTheScreen) {
    const char* types[] = {"Window",        "Frame",     "MainMenu",      "Options",   "HighScores",
                           "Credits",       "Character", "DynamicWindow", "Sprite",    "AnimationWindow",
                           "Port",          "Map",       "MapTravel",     "Ledger",    "FactoryGame",
                           "FactoryStatus", "DiceGame",  "BonusGame",     "LogoEditor"};
    for (const char* type : types) EXPECT_EQ(eval(std::string("type(") + type + ")"), "function") << type;
    EXPECT_EQ(eval("gScreenWidth, gScreenHeight, gRealWidth, gRealHeight, gRealXOffset, gRealYOffset"),
              "800, 600, 800, 600, 0, 0");
    EXPECT_EQ(manager.mapSoundName("click"), "sfx/click.ogg");
}

TEST_F(Orv2CoreNatives, AnswerWithTheGamesOwnNames) {
    // Negative operands are used because there rounding down and cutting toward zero differ: -3
    // against -2 for -2.5.
    EXPECT_EQ(eval("hsqFloor(-2.5) == Floor(-2.5), hsqMod(-7, 3) == Mod(-7, 3)"), "true, true");
    // Angles are in degrees, a numeric string is converted, and a missing argument counts as 0 but
    // leaves the "[lua-arg]" line expected below.
    EXPECT_EQ(eval("hsqSin(30), hsqCos(180), hsqSin('90'), hsqSin()"), "0.5, -1, 1, 0");
    for (const char* call : {"OpenBrowser('http://example.invalid')", "hsqRandomSeed(5)", "hsqTriggerAd()"}) {
        // An empty text means that the call returned no value at all; a returned nil would read
        // "nil".
        EXPECT_EQ(eval(call), "") << call;
    }
    run("hsqSetGlobalLabel() hsqSetGlobalLabel()");
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"[lua-arg] hsqSin arg 1: expected number, got no value (test:1)",
                                                   "[unimplemented] hsqSetGlobalLabel"}));
    // The log names the function once, while the counter goes up with each call.
    EXPECT_EQ(context.unimplementedCounts["hsqSetGlobalLabel"], 2);
}

}  // namespace
}  // namespace kestrel::script
