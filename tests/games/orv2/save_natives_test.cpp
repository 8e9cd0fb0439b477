/*
 * Runs the save, date, money and user natives of the second game through Lua and compares the text
 * they return, the preferences they store and the lines they log. The fixture starts the game's
 * module, fills the string table the dates are built from and empties the log. A test therefore
 * sees only its own lines, and each call to takeLog() starts the next count afresh.
 */
#include <gtest/gtest.h>

#include "assets/string_table.h"
#include "games/orv2/module.h"
#include "games/orv2/save_texts.h"
#include "sdk/user/user_store.h"
#include "support/script/script_fixture.h"

namespace kestrel::script {
namespace {

class Orv2SaveNatives : public test::ScriptFixture, public testing::Test {
protected:
    Orv2SaveNatives() {
        start(games::orv2::module());
        // The short date cuts a month to three characters, not bytes: "Dézember" has to give
        // "Déz", which is four bytes in UTF-8.
        const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "Septembre", "Oktober", "November", "Dézember"};
        for (int i = 0; i < 12; ++i) {
            context.strings.set(assets::StringTarget::kGame, "month_" + std::to_string(i + 1), months[i]);
        }
        context.strings.set(assets::StringTarget::kGame, "formatDate", "%1% %%d, %%d");
        takeLog();
    }
};

TEST_F(Orv2SaveNatives, WriteTheCalendarOfTheSecondGame) {
    // A year is 52 weeks, so week 51 day 6 is its last day and week 52 opens 1926. Negative counts
    // become 0 and fractions are dropped, so (9.9, 1.7) is week 9 day 1. A count of 1e12 gives the
    // year that 4294967295 weeks reach: 4294967295 / 52 = 82595524, plus 1925.
    const std::pair<std::string, std::string> cases[] = {
        {"hsqDate(0, 0)", "January 1, 1925"},         {"hsqShortDate(51, 6)", "28 Déz 1925"},
        {"hsqShortDate(52, 0)", "1 Jan 1926"},        {"hsqDate(9, 0)", "March 7, 1925"},
        {"hsqDate(-3, -1)", "January 1, 1925"},       {"hsqShortDate(9.9, 1.7)", "8 Mar 1925"},
        {"hsqShortDate(1e12, 0)", "28 Nov 82597449"},
    };
    for (const auto& [call, date] : cases) EXPECT_EQ(eval(call), date) << call;

    // A format without placeholders comes back unchanged instead of failing on the unused month,
    // day and year.
    context.strings.set(assets::StringTarget::kGame, "formatDate", "no numbers");
    EXPECT_EQ(eval("hsqDate(9, 0)"), "no numbers");
    context.strings.set(assets::StringTarget::kGame, "month_3", "");
    EXPECT_EQ(eval("hsqDate(400, 0)"), "no numbers");
}

TEST_F(Orv2SaveNatives, WriteMoneyWithTheScriptsSignAndSeparator) {
    // Amounts are cut toward zero, so -0.4 loses its sign as well, and the last value shows that
    // 32 bits are not enough.
    EXPECT_EQ(eval("hsqDollars(1234567.9), hsqDollars(-0.4), hsqDollars(-1500), hsqDollars(-4294967296)"),
              "$1,234,567, $0, -$1,500, -$4,294,967,296");
    // A number serves as the money sign through its text, so 7 in front of "12.345" reads
    // "712.345". A table or false is not usable as text and brings back "$" and the comma.
    run("_MONEY_SIGN = 7 _NUMERIC_SEPARATOR = '.'");
    EXPECT_EQ(eval("hsqDollars(12345)"), "712.345");
    run("_MONEY_SIGN = {} _NUMERIC_SEPARATOR = false");
    EXPECT_EQ(eval("hsqDollars(12345)"), "$12,345");
}

TEST_F(Orv2SaveNatives, SummariseASaveByItsQuestFields) {
    // A field counts only after a comma, so a leading "quest=3" is not found, and "questWeek" is
    // not taken for "quest". "-" marks an absent field, while a present but empty one stays empty.
    const std::pair<std::string, std::string> cases[] = {
        {",quest=3,weeks=12", "quest=3 weeks=12 questWeek=- bytes=17"},
        {"quest=3,weeks=", "quest=- weeks= questWeek=- bytes=14"},
        {"", "quest=- weeks=- questWeek=- bytes=0"},
        {",questWeek=5,quest=2", "quest=2 weeks=- questWeek=5 bytes=20"},
    };
    for (const auto& [text, summary] : cases) EXPECT_EQ(saveSummary(text), summary) << text;
}

TEST_F(Orv2SaveNatives, KeepEachGameModeInItsSlot) {
    EXPECT_EQ(eval("hsqLoadGameString()"), "");
    run("hsqSaveGameString('nobody')");
    // The one line comes from the load; saving without a user logs nothing.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"[save] load slot 0: empty"}));

    context.userStore->createUser("Ann");
    // Modes "0", "0.5" and the unreadable "x" share slot 0, so the later load from it returns the
    // text saved last, with weeks=x.
    const std::pair<std::string, std::string> modes[] = {{"0", "0"}, {"0.5", "0"}, {"2", "1"}, {"x", "0"}};
    for (const auto& [mode, slot] : modes) {
        context.userStore->setPref("gamemode", mode);
        run("hsqSaveGameString(',quest=1,weeks=" + mode + "')");
        EXPECT_EQ(takeLog().back(), "[save] saved slot " + slot + ": quest=1 weeks=" + mode +
                                        " questWeek=- bytes=" + std::to_string(15 + mode.size()));
    }
    EXPECT_EQ(eval("GetCurrentGameMode()"), "0");
    context.userStore->setPref("gamemode", "0.5");
    EXPECT_EQ(eval("GetCurrentGameMode(), hsqLoadGameString()"), "0.5, ,quest=1,weeks=x");
    context.userStore->setPref("gamemode", "2");
    EXPECT_EQ(eval("hsqLoadGameString(), hsqNextSaveFileName()"), ",quest=1,weeks=2, ");
    EXPECT_TRUE(context.gameSaved);
}

TEST_F(Orv2SaveNatives, RenamePlayersAndStoreWholeGameModesUnderTheSecondGamesNames) {
    context.userStore->createUser("Ann");
    run("SetCurrentGameMode(2.9) SetUserName(0, 'Bea') SetUserName(3, 'Cy')");
    EXPECT_EQ(context.userStore->pref("gamemode"), "2");
    EXPECT_EQ(context.userStore->userName(0), "Bea");
    // Only index 0 exists, so renaming index 3 is refused and logged while Bea's new name stays.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"[user] SetUserName: rejected (index 3 or the name)"}));
    EXPECT_EQ(eval("string.len(hsqTimeStamp())"), "19");
}

}  // namespace
}  // namespace kestrel::script
