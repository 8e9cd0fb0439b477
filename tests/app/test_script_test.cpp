/*
 * Feeds script text to TestScript::parse and checks what each line turns into. A good line becomes
 * one step with its text, number, count, label and line number; a bad one leaves only messages
 * that begin with its line number. Both kinds are held in tables, so a new command needs a row for
 * its parts and a row for each way to get it wrong.
 */
#include "app/test_script.h"

#include <gmock/gmock.h>

#include <climits>

namespace kestrel::app {
namespace {

TEST(TestScriptParsing, SplitsArgumentsFromTimeOutsAndComments) {
    struct Case {
        const char* line;
        const char* text;
        // These defaults are also expectations: a row that leaves a field out demands that the
        // parser gives 5000, 1 or an empty label.
        double number = 5000;
        int count = 1;
        const char* label = "";
    };
    // A last word counts as the timeout only if it is a whole number and something is left before
    // it, so "expect-window 2000" looks for a window called 2000 and "menu 1.5" stays a name. A
    // sprite count is cut down to an int: 3.9 gives 3, and 1e30 stops at INT_MAX.
    const Case cases[] = {
        {"  type  two  words\t\r", "two  words"},
        {"type a#b", "a"},
        {"wait 1.5e1", "", 15},
        {"expect-window Main Menu  2000", "Main Menu", 2000},
        {"expect-window 2000", "2000"},
        {"expect-window menu 1.5", "menu 1.5"},
        {"expect-label money $5, or so", "money", 5000, 1, "$5, or so"},
        {"expect-label money", "money"},
        {"expect-sprite ship 3.9 100", "ship", 100, 3},
        {"expect-sprite ship 1e30", "ship", 5000, INT_MAX},
        {"expect-sprite ship many more", "ship"},
        {"expect-lua 0 a == 1", "a == 1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const TestScript script = TestScript::parse(std::string("# title\n\n") + c.line);
        ASSERT_EQ(script.steps.size(), 1U);
        const TestStep& step = script.steps[0];
        EXPECT_EQ(std::tie(step.text, step.number, step.count, step.label),
                  std::tie(c.text, c.number, c.count, c.label));
        EXPECT_EQ(step.line, 3);
    }
}

TEST(TestScriptParsing, RandomInputTakesItsTimeAndAnOptionalSeed) {
    // The second seed is the largest that fits 32 bits. The first line has none and must get 1.
    const TestScript script = TestScript::parse("random 600000\nrandom 10 4294967295 quit  ui/exit.lua");
    ASSERT_EQ(script.steps.size(), 2U);
    EXPECT_TRUE(script.steps[0].keepOff.empty());
    // The two spaces before the path must not produce an empty name.
    EXPECT_EQ(script.steps[1].keepOff, (std::vector<std::string>{"quit", "ui/exit.lua"}));
    EXPECT_EQ(std::tie(script.steps[0].number, script.steps[0].seed), std::make_tuple(600000.0, 1U));
    EXPECT_EQ(std::tie(script.steps[1].number, script.steps[1].seed), std::make_tuple(10.0, 4294967295U));
}

TEST(TestScriptParsing, ExplainsEachBadLineAndGivesItNoStep) {
    // Several rows sit just past a limit: 1e39 is too large for a float, 4294967296 is one more
    // than a 32-bit seed can hold, and 16385 is refused as a window size. In "type # nothing" the
    // comment is removed first, so no text remains.
    const std::pair<const char*, const char*> cases[] = {
        {"jump 1", "unknown command 'jump'"},
        {"click 1", "'click' needs: click x y"},
        {"up-window 1 2 3", "'up-window' needs: up-window x y"},
        {"move 1e39 nan", "'move' needs: move x y"},
        {"key", "'key' needs a key name"},
        {"key hyper+A", "unknown key 'hyper+A'"},
        {"type # nothing", "'type' needs the text to type"},
        {"lua", "'lua' needs Lua code"},
        {"screenshot-logical", "'screenshot-logical' needs a path"},
        {"wait -1", "'wait' needs: wait <ms>"},
        {"autoshoot 5 s", "'autoshoot' needs: autoshoot <ms>"},
        {"random", "'random' needs: random <ms> [seed [window-to-keep-off...]]"},
        {"random 5 -1", "'random' needs: random <ms> [seed [window-to-keep-off...]]"},
        {"random 5 1.5", "'random' needs: random <ms> [seed [window-to-keep-off...]]"},
        {"random 5 4294967296", "'random' needs: random <ms> [seed [window-to-keep-off...]]"},
        {"expect-window", "'expect-window' needs a window name"},
        {"expect-label", "'expect-label' needs: expect-label <window> <text>"},
        {"expect-sprite a 1 2 3", "'expect-sprite' needs: expect-sprite <name-prefix> [min-count] [timeout_ms]"},
        {"expect-lua true", "'expect-lua' needs: expect-lua <timeout_ms> <expression>"},
        {"focus maybe", "'focus' needs: focus lost|gained"},
        {"resize 800.5 600", "'resize' needs: resize W H (whole window pixels)"},
        {"resize 800 16385", "'resize' needs: resize W H (whole window pixels)"},
        {"quit now", "'quit' takes no arguments"},
        {"switch", "'switch' needs: switch <variant>"},
        {"switch orv2 orv3", "'switch' needs: switch <variant>"},
    };
    for (const auto& [line, error] : cases) {
        const TestScript script = TestScript::parse(line);
        EXPECT_THAT(script.errors, testing::ElementsAre(std::string("line 1: ") + error));
        EXPECT_TRUE(script.steps.empty()) << line;
    }
    // One line can break two rules, and then both messages are kept, in this order.
    EXPECT_THAT(TestScript::parse("expect-dump 5").errors,
                testing::ElementsAre("line 1: 'expect-dump' needs the text to find in the dump",
                                     "line 1: 'expect-dump' needs: expect-dump <timeout_ms> <text>"));
}

}  // namespace
}  // namespace kestrel::app
