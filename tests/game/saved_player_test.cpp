/*
 * Checks a scan of the saved player's text, which looks for an exact `knownRecipes={}` and for
 * top-level `money` or `time` keys without running it as Lua.
 */
#include "game/saved_player.h"

#include <gtest/gtest.h>

namespace kestrel::game {
namespace {

TEST(SavedPlayer, IsUninitialisedWithNoRecipesAndNeitherMoneyNorTime) {
    // Nested tables and quoted text do not count as keys: the escaped quote in `a\"` keeps the
    // string open over `,money=5`, while `a\\` ends it. Spacing matters too, as `{ }` is not `{}`.
    // Truncated text must still get an answer.
    const std::pair<std::string_view, bool> cases[] = {
        {R"({knownRecipes={},name="Ann"})", true},
        {"{name=1,knownRecipes={}", true},
        {"{knownRecipes={},money=5}", false},
        {"{time=0,knownRecipes={}}", false},
        {"{knownRecipes={},bank={money=5,time=1}}", true},
        {R"({name="a\",money=5",knownRecipes={}})", true},
        {R"({name="a\\",money=5,knownRecipes={}})", false},
        {"{knownRecipes={},moneyed=1,time =2}", true},
        {"{ knownRecipes={}}", false},
        {"{knownRecipes={ }}", false},
        {"{knownRecipes={},knownRecipes={a}}", false},
        {"{knownRecipes={", false},
        {R"({knownRecipes={},name="\)", true},
        {"", false},
    };
    for (const auto& [text, uninitialised] : cases) EXPECT_EQ(isUninitialisedPlayer(text), uninitialised) << text;
}

}  // namespace
}  // namespace kestrel::game
