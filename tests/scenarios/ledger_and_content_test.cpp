/*
 * Plays short scripts against a Scenario, a folder of game files written by the test, and checks
 * the ledger's labels, the loading of content and the refusal of a bad save. Plays of one Scenario
 * share its folder, so a later play sees what an earlier one saved.
 */
#include <gtest/gtest.h>

#include "support/app/sample_game.h"
#include "support/app/scenario.h"

namespace kestrel::test {
namespace {

constexpr std::string_view kIdleMain = "return function() while true do WaitForMessage() end end";

// Earn(2000) takes the money from $5,000 to $7,000, and the label passes $6,000 on the way. The
// label must read $7,000 once the ledger is grabbed again, so the roll has to go on while it is
// released.
TEST(LedgerScenario, KeepsRollingWhileReleasedAndMayBeLeftDetached) {
    const Scenario game;
    for (const TestFile& file : sampleGameFiles()) game.write(file);
    EXPECT_TRUE(game.play(R"(
        lua CreateNewUser("Ann") LoadPlayer() ShowView("mapview")
        lua Player.factories.factory.production = 12 RealUpdateLedger("factory") SetLedgerQuestIndicator("on")
        expect-dump 0 product="bar" production=12
        lua SetLabel("player", "Kept") Player:Earn(2000)
        expect-lua 600 GetLabel("money") == "$6,000"
        lua ReleaseLedger()
        expect-lua 0 GetLabel("money") == "money_is_not_found"
        wait 600
        lua GrabLedger()
        expect-label money $7,000
        expect-label player Kept
        expect-dump 0 image="image/badge_button_indicator_complete"
        lua ReleaseLedger()
    )")
                    .passed());
}

TEST(ContentScenario, ComesFromEveryFolderInOrderPastABrokenFile) {
    const Scenario game{
        {"ui/mainloop.lua", kIdleMain},
        {"base/products.xml", "<root><product><code>a</code></product><product><code>b</code></product></root>"},
        {"broken/products.xml", "<root><product><code>lost</code></product>"},
        {"extra/products.xml", "<root><product><code>c</code></product></root>"}};
    // The callback joins the codes in call order, so "abc" proves the order of the folders too.
    // `lost` is a complete product, but its file never closes the root, and nothing of it may get
    // through.
    const RunResult run = game.play(R"(
        lua codes = "" function CreateProductFromXML(product) codes = codes .. product.code end LoadProducts()
        expect-lua 0 codes == "abc"
    )");
    EXPECT_TRUE(run.passed());
    EXPECT_TRUE(run.says("[content] broken/products.xml: "));
    EXPECT_TRUE(run.says("[content] LoadProducts: 3 products\n"));
}

TEST(SaveScenario, AnUninitialisedPlayerDoesNotReplaceTheSave) {
    const Scenario game{{"ui/mainloop.lua", kIdleMain}};
    const RunResult run = game.play(R"(
        lua CreateNewUser("Ann") SaveGameString("{knownRecipes={},money=1}") SaveGameString("{knownRecipes={}}")
    )");
    // Two saves and one refusal: the string with money is kept, the one without it is turned away.
    EXPECT_EQ(run.count("[save] refused: Player was never initialised\n"), 1);
    EXPECT_TRUE(game.play(R"(expect-lua 0 LoadGameString() == "{knownRecipes={},money=1}")").passed());
}

}  // namespace
}  // namespace kestrel::test
