/*
 * Checks how credits text is split into columns, placed and scrolled. The file comes from a lookup
 * in memory, and time is set directly on the manager's clock, so glyph positions can be compared
 * with exact distances.
 */
#include "ui/widgets/credits_window.h"
#include "ui_test.h"

namespace kestrel::ui {
namespace {

class Credits : public UiTest {
protected:
    Window& credits(const std::string& text, const MapStyle& style = {}) {
        // The text is captured by value because the manager keeps the lookup after this call
        // returns.
        manager.optionalTextLookup = [text](const std::string& path) {
            return path == "credits.txt" ? std::optional(text) : std::nullopt;
        };
        const MapStyle base{{"file", "credits.txt"},
                            {"font", test::kBlockFont},
                            {"fontsize", 10},
                            {"columngap", 20},
                            {"columnwidth", 80}};
        return add("CreditsWindow", with(at({0, 0, 220, 50}, base), style));
    }

    /// The first corner of the first glyph that is drawn.
    gfx::Vertex firstGlyphAt(double clockMs) {
        manager.clockMs = clockMs;
        return draw().at(0).vertices.at(0);
    }
};

TEST_F(Credits, LinesAreSplitIntoThreeTextsOfOneLength) {
    // All three texts have six line breaks, which keeps lines level across the columns. Only the
    // first bar splits a line, so "Cook | Maid" stays whole.
    const auto texts = CreditsWindow::splitColumns(" [Cast]\t\r\n\r\nAnn | Cook | Maid \nEnd", "ff7f00ff", 45, 20);
    EXPECT_EQ(texts.left, "\n\nAnn\n\n\n\n");
    EXPECT_EQ(texts.right, "\n\nCook | Maid\n\n\n\n");
    EXPECT_EQ(texts.full, "<font color='ff7f00ff'>Cast</font>\n\n\nEnd\n\n\n");
    // The blank lines added for the height stop at 10000, however tall the window is.
    EXPECT_EQ(CreditsWindow::splitColumns("", "", 2000000000, 1).full.size(), 10000U);
}

TEST_F(Credits, EachColumnIsCentredInItsPlace) {
    credits("\na|a\n[a]", {{"headercolor", Numbers{2, 0.5, 0, 1}}});
    const std::vector<DrawCall>& calls = draw();
    ASSERT_EQ(calls.size(), 3U);
    const auto middle = [&](int column) {
        return (calls[column].vertices[0].position.x + calls[column].vertices[1].position.x) / 2;
    };
    // The left column spans 20 to 100 and the right one 120 to 200; a full line is centred over
    // both, at 110.
    EXPECT_NEAR(middle(0), 20 + 40, 1.5);
    EXPECT_NEAR(middle(1), 110 + 10 + 40, 1.5);
    EXPECT_NEAR(middle(2), 20 + 90, 1.5);
    EXPECT_EQ(str(calls[0].vertices[0].color), "1,1,1,1");
    // The header's red of 2 is limited to 1, and its green is cut from 127.5 to 127.
    EXPECT_EQ(str(calls[2].vertices[0].color), str(gfx::Color{1, 127 / 255.0F, 0, 1}));
}

TEST_F(Credits, ScrollInALoopFromTheirFirstDrawAfterOnePause) {
    const Window& window = credits("\n\n\n\na", {{"time", 10000}, {"intropause", 2000}});
    EXPECT_EQ(window.describe(), " time=10000 intropause=2000 scrollheight=100 lines=10");
    const float start = firstGlyphAt(5000).position.y;
    EXPECT_NEAR(start, 30, 2);
    // 100 pixels in 10000 ms is one per 100 ms. The first draw at 5000 starts the pause, which
    // ends at 7000, so 7300 has risen by 3. At 17000 the loop begins again, without a second
    // pause.
    const std::pair<double, float> cases[] = {{7000, 0}, {7300, 3}, {9500, 25}, {17000, 0}, {17300, 3}};
    for (const auto& [clockMs, risen] : cases) EXPECT_EQ(start - firstGlyphAt(clockMs).position.y, risen) << clockMs;
}

TEST_F(Credits, AMissingFileIsReportedAndLeavesThemEmpty) {
    EXPECT_EQ(credits("", {{"file", "absent.txt"}}).describe(), " time=0 intropause=0 scrollheight=0 lines=none");
    EXPECT_EQ(errors, Lines{"[credits] cannot open 'absent.txt': the credits stay empty"});
    EXPECT_TRUE(draw().empty());
}

}  // namespace
}  // namespace kestrel::ui
