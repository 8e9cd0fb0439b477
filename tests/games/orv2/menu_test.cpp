/*
 * Checks the menu screens of the game: the credits roll, the high score list, the calls that would
 * need a server, and the form text for submitting a score. Scripts build the windows through the
 * fixture, and the tests then read descriptions, labels, drawn glyphs or the log. The score list
 * takes its rows from the user store and shows them in child windows found by name, so the names
 * given in openScores() must match what the window looks for.
 */
#include <gtest/gtest.h>

#include "games/orv2/credits.h"
#include "games/orv2/high_scores.h"
#include "games/orv2/module.h"
#include "games/orv2/submit_form.h"
#include "sdk/user/user_store.h"
#include "support/script/script_fixture.h"
#include "ui/widgets/text_window.h"

namespace kestrel::game::orv2 {
namespace {

using Kind = CreditsCell::Kind;

TEST(Orv2CreditsText, SplitsPagesRowsAndCellsAndDropsEmptyPages) {
    // The leading break makes an empty page, which is dropped. A line that merely begins with
    // three dashes also breaks the page, so ---x leaves no text behind. Carriage returns, tabs and
    // spaces around a cell are trimmed, also between the + or * mark and its text.
    const auto pages = parseCredits("---\r\n+ Makers |  *  Lead \r\nAnn\t|Bob\n\n---\n---x\nLast");
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].size(), 3u);
    EXPECT_EQ(pages[0][0], (CreditsRow{{"Makers", Kind::kHeader}, {"Lead", Kind::kTitle}}));
    EXPECT_EQ(pages[0][1], (CreditsRow{{"Ann", Kind::kPlain}, {"Bob", Kind::kPlain}}));
    EXPECT_EQ(pages[0][2], (CreditsRow{{"", Kind::kPlain}})) << "an empty line still takes a row's height";
    EXPECT_EQ(pages[1], (CreditsPage{{{"Last", Kind::kPlain}}})) << "the last line needs no line break";
    EXPECT_TRUE(parseCredits("---\n---\n").empty());
}

struct Orv2MenuTest : test::ScriptFixture, testing::Test {
    Orv2MenuTest() {
        assets.write("credits.txt", "+Makers\nAnn|Bob\n---\nThanks\n");
        start(games::orv2::module());
        context.strings.set(assets::StringTarget::kGame, "formatScore", "Score %1%");
        context.strings.set(assets::StringTarget::kGame, "story_mode", "Story");
        context.strings.set(assets::StringTarget::kGame, "free_mode", "Free");
        takeLog();
    }
    template <class T>
    T& window(std::string_view name) {
        return dynamic_cast<T&>(*manager.findByName(name));
    }
    // Each new player becomes the current one and gets the next score, so the last one created
    // ranks first. Names end in the table's digit: three players in table "0" put p2 + 0 = "p20"
    // on top with 3000.
    void addScores(std::string_view table, int count) {
        for (int i = 0; i < count; ++i) {
            context.userStore->createUser("p" + std::to_string(i) + std::string(table));
            context.userStore->logScore(1000 * (i + 1), "", "", table);
        }
    }
    // Each of the ten rows gets a rank, a name and a score text plus a marker window, such as 3,
    // name3, score3 and p1_3.
    void openScores() {
        run(R"(local scores = {name='scores', Text{name='mode', w=50, h=10}, Window{name='scrolldown'}}
            for row = 1, 10 do
                for _, prefix in ipairs{'', 'name', 'score'} do table.insert(scores, Text{name=prefix .. row}) end
                table.insert(scores, Window{name='p1_' .. row})
            end
            MakeDialog{HighScores(scores)})");
    }
};

TEST_F(Orv2MenuTest, CreditsFadeEachPageInHoldItAndMoveOn) {
    run("MakeDialog{Credits{name='credits', w=400, h=300, colorName={1, 0, 0}, fadeDown=100, showTime=200}}");
    auto& credits = window<Credits>("credits");
    EXPECT_EQ(credits.describe(), " pages=2 page=0 clock=0");
    EXPECT_EQ(credits.pageAlpha(), 0);
    // A page lasts 600 ms: 300 to fade in, 200 of showTime and 100 of fadeDown. So 150 is halfway
    // up, 450 falls in the hold, 550 is halfway down, and 600 starts the next page at clock 0.
    advance(150);
    EXPECT_FLOAT_EQ(credits.pageAlpha(), 0.5F);
    recorder.calls.clear();
    draw();
    const auto glyphs = recorder.callsOf(test::DrawCall::Kind::kGeometry);
    ASSERT_FALSE(glyphs.empty());
    // The widest row has two cells of 200 each in a window of 400. The rightmost glyph corner must
    // therefore lie in the second cell.
    float right = 0;
    for (const auto& glyph : glyphs) {
        for (const gfx::Vertex& corner : glyph.vertices) {
            EXPECT_EQ(corner.color.g, 0);
            EXPECT_FLOAT_EQ(corner.color.a, 0.5F);
            right = std::max(right, corner.position.x);
        }
    }
    EXPECT_GT(right, 200) << "Bob is centred in the right half";
    EXPECT_LT(right, 400);
    advance(300);
    EXPECT_EQ(credits.pageAlpha(), 1);
    advance(100);
    EXPECT_FLOAT_EQ(credits.pageAlpha(), 0.5F);
    advance(50);
    EXPECT_EQ(credits.describe(), " pages=2 page=1 clock=0");
    advance(600);
    EXPECT_EQ(credits.currentPage(), 0u) << "the pages repeat";

    // A file that cannot be found gives a window with no pages, not an error.
    run("MakeDialog{Credits{name='none', file='nothing.txt'}}");
    EXPECT_EQ(window<Credits>("none").describe(), " pages=0 page=0 clock=0");
}

TEST_F(Orv2MenuTest, HighScoresShowTheTopTenOfTheModesTable) {
    addScores("0", 3);
    addScores("1", 25);
    openScores();
    auto& scores = window<HighScores>("scores");
    EXPECT_EQ(scores.describe(), " mode=0 offset=0 rows=3/3");
    EXPECT_EQ(window<ui::TextWindow>("name1").label(), "p20");
    EXPECT_EQ(window<ui::TextWindow>("score1").label(), "Score $3,000");
    EXPECT_EQ(window<ui::TextWindow>("3").label(), "3.");
    // Rows past the third have no score and are hidden, and with all three scores on show there is
    // nothing to scroll to.
    EXPECT_FALSE(manager.findByName("name4")->isVisible());
    EXPECT_FALSE(manager.findByName("p1_1")->isVisible());
    EXPECT_FALSE(manager.findByName("scrolldown")->isVisible());
    EXPECT_EQ(window<ui::TextWindow>("mode").label(), "Story");

    // Scrolling leaves the offset at 0 although the table holds 25 scores, because the list ends
    // at the tenth place.
    run("NextMode() ScrollDown()");
    EXPECT_EQ(scores.describe(), " mode=1 offset=0 rows=10/25");
    EXPECT_EQ(window<ui::TextWindow>("mode").label(), "Free");
    EXPECT_TRUE(manager.findByName("name10")->isVisible());
    run("PreviousMode()");
    EXPECT_EQ(scores.mode(), HighScores::Mode::kStory);

    // A script may destroy a row's window; the next refresh passes over it.
    run("DestroyWindow('name2') NextMode()");
    settle();
    // There are two modes, so the second step forward wraps back to the story table and its best
    // player, p20.
    run("NextMode()");
    EXPECT_EQ(window<ui::TextWindow>("name1").label(), "p20");
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(Orv2MenuTest, HighScoresTakeTheirModeFromThePreference) {
    // A preference outside the two modes is clamped to the nearer one: 5 becomes 1 and -2 becomes
    // 0.
    const std::pair<const char*, const char*> cases[] = {{"5", " mode=1"}, {"-2", " mode=0"}, {"1", " mode=1"}};
    for (const auto& [pref, mode] : cases) {
        context.userStore->setPref("gamemode", pref);
        openScores();
        EXPECT_EQ(window<HighScores>("scores").describe().substr(0, 7), mode) << pref;
        // The old window must be gone before the next round, since the lookup goes by the name
        // "scores", which every round uses again.
        run("PopModal('') DestroyWindow('scores')");
        settle();
    }
}

TEST_F(Orv2MenuTest, OfflineNativesReportOnceWithOrWithoutAWindow) {
    // Calls are repeated to show that each message is logged once. ViewGlobal and NextCategory
    // report being offline, while ViewLocal and ScrollUp need an open HighScores window and report
    // its absence.
    run("ViewGlobal() NextCategory() NextCategory() ViewLocal() ViewLocal() ScrollUp()");
    EXPECT_EQ(timesLogged("[unimplemented] ViewGlobal (offline; the local list stays)"), 1);
    EXPECT_EQ(timesLogged("[unimplemented] NextCategory (offline: the categories come from the server)"), 1);
    EXPECT_EQ(timesLogged("[unimplemented] ViewLocal (no HighScores window is open)"), 1);
    EXPECT_EQ(timesLogged("[unimplemented] ScrollUp (no HighScores window is open)"), 1);
    run("ViewLocal('x')");
    EXPECT_EQ(timesLogged("[lua-arg] ViewLocal arg 1: expected number, got string"), 1);

    // A bad argument does not end SubmitMedals: its single call logs both the missing number and
    // the offline line.
    run("SubmitScore({}) SubmitScore('a', 'b', 'c', true) SubmitMedals()");
    EXPECT_EQ(timesLogged("[lua-arg] SubmitScore arg 1: expected string, got table"), 1);
    EXPECT_EQ(timesLogged("[unimplemented] SubmitScore (offline; nothing is submitted)"), 1);
    EXPECT_EQ(timesLogged("[lua-arg] SubmitMedals arg 1: expected number"), 1);
    EXPECT_EQ(timesLogged("[unimplemented] SubmitMedals (offline; nothing is submitted)"), 1);
}

TEST(Orv2SubmitForm, WritesThePlayersNameAsTheBodyOfALuaString) {
    // The name goes between single quotes, so a quote or backslash gets a backslash before it.
    // Other control bytes become three decimal digits, such as \009 for a tab, and UTF-8 bytes
    // pass unchanged.
    const std::pair<std::string, std::string> cases[] = {{"O'Neil", "O\\'Neil"},
                                                         {"a\nb\tc", "a\\nb\\009c"},
                                                         {"x\\y\r\x7f\a", "x\\\\y\\013\\127\\007"},
                                                         {"Zo\xc3\xab", "Zo\xc3\xab"}};
    for (const auto& [name, escaped] : cases) {
        EXPECT_EQ(submitFormText(name),
                  "gName='" + escaped + "'; gUsername=''; gPassword=''; gRemember=false; gScore=0")
            << name;
    }
}

TEST_F(Orv2MenuTest, GetSubmitInfoFillsTheFormWithTheCurrentPlayer) {
    EXPECT_EQ(eval("GetSubmitInfo()"), submitFormText(""));
    context.userStore->createUser("O'Neil");
    // Running the form text as Lua proves the escaping: the apostrophe must come back as part of
    // the name and not end the string.
    run("loadstring(GetSubmitInfo())()");
    EXPECT_EQ(eval("gName, gPassword, gRemember"), "O'Neil, , false");
}

}  // namespace
}  // namespace kestrel::game::orv2
