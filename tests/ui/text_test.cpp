/*
 * Checks how text windows resolve their labels, read their font settings, and lay out and draw
 * their lines. Most results are read from describe, which reports the line count and height, or
 * from the number of glyphs in the draw calls.
 */
#include "ui/widgets/text_window.h"
#include "ui_test.h"

namespace kestrel::ui {
namespace {

class Texts : public UiTest {
protected:
    std::size_t glyphsDrawn() {
        // Each glyph is drawn as a quad of its own, with four vertices.
        constexpr std::size_t kCorners = 4;
        std::size_t vertices = 0;
        for (const DrawCall& call : draw()) vertices += call.vertices.size();
        return vertices / kCorners;
    }
};

TEST_F(Texts, ALabelIsAKeyUnlessItIsMarkedOrANumber) {
    EXPECT_EQ(add("Text", {{"label", "key"}}).label(), "key");
    manager.textLookup = [](const std::string& key) { return "<" + key + ">"; };
    // One leading # is removed and the rest is taken literally, so "##" gives "#". Digits with a
    // point pass as a number, but a minus sign does not, and "-1" is looked up like a key.
    const std::pair<const char*, const char*> cases[] = {{"", ""},           {"#Hello", "Hello"}, {"##", "#"},
                                                         {"12.50", "12.50"}, {"-1", "<-1>"},      {"key", "<key>"}};
    for (const auto& [label, text] : cases) EXPECT_EQ(add("Text", {{"label", label}}).label(), text);
    EXPECT_EQ(add("TextEdit", {{"label", "#key"}}).label(), "#key");
}

TEST_F(Texts, TheStyleHasItsDefaults) {
    // A size of "0" becomes 12, while a missing or unreadable one becomes 16. Fractions are cut
    // off, and "flags" wins over "defflags".
    const std::pair<MapStyle, const char*> cases[] = {
        {{}, "16 1,1,1,1 0 0"},
        {{{"font.2", "0"}, {"defflags", 1}}, "12 1,1,1,1 1 0"},
        {{{"font.2", "large"}, {"font.3", Numbers{1, 0}}}, "16 1,0,1,1 0 0"},
        {{{"font.2", "20.9"}, {"defflags", 1}, {"flags", 2}, {"padding", 4.5}}, "20 1,1,1,1 2 4"},
    };
    for (const auto& [description, expected] : cases) {
        const gfx::text::TextStyle style = readTextStyle(description, &fonts);
        EXPECT_EQ(format("%g %s %d %d", style.size, str(style.color).c_str(), style.align, style.lineSpacing),
                  expected);
    }
    manager.options.keepLastOnLine = true;
    EXPECT_TRUE(add<TextWindow>("Text", {}).textStyle().keepLastOnLine);
}

TEST_F(Texts, EveryChangeLaysThemOutAgain) {
    auto& text = add<TextWindow>("Text", blockText(at({0, 0, 200, 100}, {{"label", "#aaaa bbbb"}})));
    EXPECT_EQ(text.describe(), " size=10 flags=0 lines=1 lh=10");
    // The rectangle is changed directly, without a setter, and the next describe must still notice
    // the new width.
    text.rect.w = 30;
    EXPECT_EQ(text.describe(), " size=10 flags=0 lines=2 lh=20");
    text.setLabel("a");
    EXPECT_EQ(text.describe(), " size=10 flags=0 lines=1 lh=10");
    text.setTextSize(20);
    EXPECT_EQ(text.describe(), " size=20 flags=0 lines=1 lh=20");
    text.setTextColor({1, 0, 0, 1});
    text.alpha = 0.5F;
    EXPECT_EQ(str(draw().at(0).vertices.at(0).color), "1,0,0,0.5");
}

TEST_F(Texts, ScrollingStopsAtTheLastLineUnlessTakenAsIs) {
    auto& text =
        add<TextWindow>("Text", blockText(at({0, 0, 100, 30}, {{"padding", 5}, {"label", "#a\nbb\ncccc\ndddddddd"}})));
    EXPECT_EQ(text.overflowLines(), 2);
    EXPECT_EQ(glyphsDrawn(), 1U + 2);
    text.setFirstLine(3, false);
    EXPECT_EQ(glyphsDrawn(), 4U + 8);
    text.setFirstLine(3, true);
    EXPECT_EQ(glyphsDrawn(), 8U);
}

TEST_F(Texts, ATightOneTakesTheSizeOfItsText) {
    const MapStyle style = blockText(at({7, 8, 9, 500}, {{"label", "#Hello"}}));
    // At a width of 800 the text stays on one line, which gives its natural width. The tight
    // windows below add their "pad" to it, 3 by default, and ignore the 9 by 500 of the style.
    const int width = add<TextWindow>("Text", with(style, {{"w", 800}})).textBounds().w;
    EXPECT_EQ(str(add("TightText", with(style, {{"pad", 10}})).rect), format("7,8,%d,10", width + 10));
    const auto& tight = add<TextWindow>("TightText", style);
    EXPECT_EQ(str(tight.rect), format("7,8,%d,10", width + 3));
    EXPECT_EQ(tight.layout().lineCount(), 1);
}

}  // namespace
}  // namespace kestrel::ui
