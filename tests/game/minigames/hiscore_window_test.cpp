/*
 * Tests the high score list in two layers: the text made from a logged score, and the window that
 * fills named text windows from the user store. The fixture builds those windows in Lua and reads
 * back which are visible and what they say. A Lua UpdateButtons counts how often the window calls
 * it, which lets the online tests tell a pending request from a finished one.
 */
#include "base/text.h"
#include "game/minigames/score_info.h"
#include "minigame_fixture.h"
#include "sdk/user/user_store.h"
#include "ui/widgets/text_window.h"

namespace kestrel::game {
namespace {

void addStrings(assets::StringTable& strings) {
    const std::pair<const char*, const char*> texts[] = {
        {"score_format", "[%1%]"}, {"score_info_format", "%1%|%2%|%3%"}, {"rank_1", "Novice"}, {"rank_3", "Master"}};
    for (const auto& [key, text] : texts) strings.set(assets::StringTarget::kGame, key, text);
}

// The logged text is rank, count and amount with dashes between, while the format puts the amount
// before the count. Numbers are read as far as they go and rounded, so 12.6x gives 13 and 7e2
// gives 700. A negative amount becomes 0, and hexadecimal is not read. Without the third part the
// count is dropped as well, as 3-120 shows. An empty text counts as rank 1, and a rank that has no
// string shows as #####.
TEST(ScoreInfo, IsARankAnAmountAndACount) {
    assets::StringTable strings;
    addStrings(strings);
    const std::pair<const char*, const char*> cases[] = {
        {"3-1200-45000", "Master|$45,000|1,200"},
        {"3-12.6x-7e2 and more", "Master|$700|13"},
        {"3-5--80", "Master|$0|5"},
        {"3-0x20-0x1F", "Master|$0|0"},
        {"3-120", "Master|$0|0"},
        {"", "Novice|$0|0"},
        {"9", "#####|$0|0"},
    };
    for (const auto& [logged, text] : cases) EXPECT_EQ(formatScoreInfo(logged, strings, {"$", ","}), text) << logged;
    EXPECT_EQ(formatScoreInfo("3-1200-5000", strings, {"kr ", "."}), "Master|kr 5.000|1.200");
    EXPECT_EQ(formatScoreInfo("3-1200-5000", strings, {"", "."}), "Master|5.000|1.200");
}

class HiscoreWindowTest : public test::MinigameFixture {
protected:
    HiscoreWindowTest() {
        addStrings(context.strings);
        // UpdateButtons has to exist before a window opens, since opening one already calls it
        // once.
        run("updates = 0 function UpdateButtons() updates = updates + 1 end");
    }

    // logScore takes no player: the score goes to the user created just before. The info logged
    // here reads Master|$500|12 in a row.
    void addScore(std::string_view player, double score) {
        context.userStore->createUser(player);
        context.userStore->logScore(score, "3-12-500", "", "");
    }

    /// Ten rows, and a text window for each of the names, which have blanks between them.
    void openWith(const std::string& panels) {
        // The text windows go into one Lua table: five for each row, then one for each word that
        // gsub finds in the panels text. gsub serves only as a loop here, and its result is
        // dropped. Both panels and table_ are globals, because shownPanels() and the open() call
        // below read them later.
        run("panels = '" + panels + R"('
            table_ = {name='scores', w=800, h=600}
            local function add(name) table.insert(table_, Text{name=name, w=100, h=24, font={'fonts/block.mvec', 12}}) end
            for row = 1, 10 do
                for _, prefix in ipairs{'', 'name', 'score', 'info', 'p1_'} do add(prefix .. row) end
            end
            string.gsub(panels, '%S+', add))");
        open("HiscoreWindow(table_)");
    }

    // Gives the visible panels in the order in which openWith() got them, so the expected texts
    // must keep that order.
    std::string shownPanels() {
        std::string shown;
        const std::string panels = eval("panels");
        for (const std::string_view name : split(panels, ' ')) {
            if (window(name).isVisible()) shown += (shown.empty() ? "" : " ") + std::string(name);
        }
        return shown;
    }

    // Hidden cells are left out, so an empty result means that the whole row is hidden.
    std::string row(int number) {
        std::string text;
        for (const char* prefix : {"", "name", "score", "info", "p1_"}) {
            const ui::Window& cell = window(prefix + std::to_string(number));
            if (cell.isVisible()) text += "<" + cell.label() + ">";
        }
        return text;
    }

    // The message goes straight to the manager, so no window with the button's name has to exist.
    void press(const char* button) { manager.sendMessage({ui::kButtonPress, button, window("scores").id}); }
};

constexpr const char* kPanels = "local topplayers rightpanel rightpanelsmall info eligible server error dnq scrollup";

TEST_F(HiscoreWindowTest, ListsTheBestTenOfTheCurrentGameMode) {
    addScore("Ann", 5000);
    addScore("Bob", 7000);
    addScore("Cy", 5000);
    openWith("local");
    EXPECT_EQ(row(1), "<1.><Bob><[$7,000]><Master|$500|12>");
    // Ann and Cy have the same score and share rank 2.
    EXPECT_EQ(row(3), "<2.><Cy><[$5,000]><Master|$500|12>");
    EXPECT_EQ(row(4), "");
    EXPECT_EQ(eval("ScoreAvailable(), updates"), "true, 1");

    for (int more = 1; more <= 9; ++more) addScore("P" + std::to_string(more), more);
    run("UpdateText()");
    EXPECT_EQ(window("scores").describe(), " state=0 rows=10");
    // Twelve players now have scores. Bob, Ann and Cy lead, and P9 down to P3 fill the other seven
    // rows.
    EXPECT_EQ(window("name10").label(), "P3");

    context.userStore->setPref("gamemode", "1");
    // Nothing is logged in game mode 1, so the rows empty once this press makes the window read
    // the list again. The count of updates stays at 1, as neither this nor UpdateText() calls
    // UpdateButtons.
    press("scrolldown");
    EXPECT_EQ(row(1), "");
    EXPECT_EQ(eval("ScoreAvailable(), updates"), "false, 1");
}

TEST_F(HiscoreWindowTest, ShrinksALongNameUntilItFits) {
    addScore("Ann", 3);
    addScore(std::string(30, 'n'), 2);
    addScore(std::string(200, 'n'), 1);
    openWith("local");
    // The height has to change before UpdateText(), which is what fits the names again.
    window("name3").rect.h = 2;
    run("UpdateText()");
    const auto size = [this](const char* name) { return window<ui::TextWindow>(name).textStyle().size; };
    // The fitting starts from 20, not from the 12 the text windows were opened with.
    EXPECT_EQ(size("name1"), 20);
    EXPECT_EQ(size("name2"), 12) << "two lines of 12 pixels";
    EXPECT_EQ(size("name3"), 2);
}

TEST_F(HiscoreWindowTest, ShowsOnlyOneHeadingWhenScoresAreLocal) {
    openWith(kPanels);
    EXPECT_EQ(shownPanels(), "topplayers");
    close();
    // The second opening has neither a user store nor a topplayers panel, and the heading falls
    // back to local.
    context.userStore.reset();
    openWith("local rightpanel info");
    EXPECT_EQ(shownPanels(), "local");
}

// A request is pending for 20 ms, in state 1 or 2, and then fails into state 5. UpdateButtons is
// called once at each of the two changes.
TEST_F(HiscoreWindowTest, EveryOnlineRequestEndsInTheOfflineError) {
    context.config.values["hiscorelocal"] = "0";
    openWith(kPanels);
    EXPECT_EQ(shownPanels(), "local rightpanel info");
    addScore("Ann", 1);

    const std::pair<std::function<void()>, const char*> requests[] = {
        {[this] { run("SubmissionDone(true)"); }, "1, 1"},
        {[this] { press("view"); }, "1, 1"},
        {[this] { press("categoryleft"); }, "2, 1"},
        {[this] { press("categoryright"); }, "2, 1"},
    };
    for (const auto& [request, stateAndUpdates] : requests) {
        // The count starts afresh for each request, but the state does not: from the second
        // request on, the window starts out in the error state 5.
        run("updates = 0");
        request();
        frame(19);
        // After 19 ms the answer must still be outstanding; the one further millisecond below
        // brings it.
        EXPECT_EQ(eval("GetState(), updates"), stateAndUpdates);
        EXPECT_EQ(shownPanels(), "local rightpanelsmall server");
        frame(1);
        EXPECT_EQ(eval("GetState(), updates"), "5, 2");
        EXPECT_EQ(shownPanels(), "local rightpanelsmall error");
    }
    EXPECT_EQ(window("error").label(), "Unable to connect to server. Please try again later.");

    press("viewlocal");
    press("other");
    advance(100);
    // Going back to the local list makes the third update. Only the press of "other" turns up in
    // received; the presses the window acts on itself do not. The 100 ms leave time for a late
    // error to show.
    EXPECT_EQ(eval("GetState(), updates, unpack(received)"), "0, 3, 3 other");
    // Ann has a score by now, and eligible joins the panels that were shown at the opening.
    EXPECT_EQ(shownPanels(), "local rightpanel info eligible");
}

}  // namespace
}  // namespace kestrel::game
