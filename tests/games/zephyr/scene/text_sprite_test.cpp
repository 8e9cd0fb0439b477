/*
 * Text sprites are loaded from style tables and checked for their markup, label, font, layout and
 * drawing. drawAt() draws one sprite into the recorder and reduces the recorded vertices to a left
 * and top edge, the alpha of the first call and the number of calls. Two draws can then be
 * compared without knowing the shapes of the letters. The last test counts lines over the texts of
 * a whole object instead of a single sprite.
 */
#include "games/zephyr/scene/text_sprite.h"

#include <algorithm>

#include "gfx/text/layout.h"
#include "scene_fixture.h"

namespace kestrel::games::zephyr::test {
namespace {

class TextSprites : public testing::Test, public SceneFixture {
protected:
    std::shared_ptr<TextSprite> text(const std::string& table) {
        auto made = makeTextSprite(context, {});
        withChain(table, [&](const StyleChain& chain) { made->loadFromStyle(chain); });
        return made;
    }

    /// The left and top of the ink that a draw with this state made, and the alpha of its first call.
    struct Ink {
        // The edges start far out so that the first vertex replaces them, and -1 marks an alpha
        // not yet found. A draw without vertices leaves all three as they are.
        float left = 1e9F;
        float top = 1e9F;
        float firstAlpha = -1;
        int calls = 0;
    };
    Ink drawAt(TextSprite& sprite, const SpriteDrawState& state) {
        // The recorder still holds the calls of earlier draws, which would otherwise be mixed into
        // the edges and the count.
        recorder.calls.clear();
        sprite.drawSelf(recorder, state);
        Ink ink;
        for (const DrawCall& call : recorder.calls) {
            if (ink.firstAlpha < 0 && !call.vertices.empty()) ink.firstAlpha = call.vertices.front().color.a;
            ++ink.calls;
            for (const gfx::Vertex& vertex : call.vertices) {
                ink.left = std::min(ink.left, vertex.position.x);
                ink.top = std::min(ink.top, vertex.position.y);
            }
        }
        return ink;
    }

    static constexpr const char* kFont = "font = {'fonts/block.mvec', 10}";
};

TEST_F(TextSprites, WrapTheirTextInMarkupForBoldItalicAndOutline) {
    const auto made = text("{label = '#Hi', bold = true, italic = true, outline = {{1, 0.5, 0}, 2}}");
    // Bold lies innermost and the outline outermost. The channels 1, 0.5 and 0 become ff, 7f and
    // 00, since 0.5 of 255 is 127.5 and the fraction is dropped.
    EXPECT_EQ(made->outlineMarkup(), "<outline color='ff7f00' size=2><i><b>Hi</b></i></outline>");
    // Values outside 0 to 1 are held to the ends: 1.5 gives 255 and -0.2 gives 0.
    const std::pair<float, int> channels[] = {{1.5F, 255}, {-0.2F, 0}, {0.5F, 127}, {1, 255}};
    for (const auto& [channel, byte] : channels) EXPECT_EQ(colorByte(channel), byte) << channel;
}

TEST_F(TextSprites, ExpandTheirLabelAndReadTheirFont) {
    // The brackets show whether the lookup was asked. A word goes through it; a number does not,
    // and neither does a label with a leading '#', which is itself removed.
    manager.textLookup = [](const std::string& key) { return "<" + key + ">"; };
    EXPECT_EQ(text("{label = 'greeting'}")->text, "<greeting>");
    EXPECT_EQ(text("{label = '12.5'}")->text, "12.5");
    EXPECT_EQ(text("{label = '#greeting'}")->text, "greeting");
    EXPECT_EQ(text("{}")->text, "");
    // A size of 0 becomes 12, while a missing size leaves the 10 the sprite had. Fractions are cut
    // off, so 20.7 below gives 20.
    EXPECT_EQ(text("{font = {'fonts/block.mvec', 0}}")->size, 12);
    EXPECT_EQ(text("{font = {'fonts/block.mvec'}}")->size, 10) << "no size keeps the size";
    const auto colored = text("{font = {'fonts/block.mvec', 20.7, {0.25}}, flags = 2}");
    EXPECT_EQ(colored->size, 20);
    EXPECT_EQ(colored->color.r, 0.25F);
    EXPECT_EQ(colored->color.g, 1);
    EXPECT_EQ(colored->alignFlags, 2);
}

TEST_F(TextSprites, LayOutInsideTheirMarginsAndDrawAtWholePixels) {
    const auto made =
        text(std::string("{label = '#Hello', w = 100, h = 40, margin = {4, 2, 6, 8}, flags = 0, ") + kFont + "}");
    const gfx::text::Layout& laidOut = made->layout(0);
    // Margins are left, top, right and bottom: 100 less 4 and 6 is 90, and 40 less 2 and 8 is 30.
    // The maximum height remains the full 40.
    EXPECT_EQ(laidOut.boxWidth, 90);
    EXPECT_EQ(laidOut.boxHeight, 30);
    EXPECT_EQ(laidOut.maxHeight, 40);

    const Ink plain = drawAt(*made, {});
    SpriteDrawState moved;
    // Drawing takes just the offset from this matrix and rounds it, 10.4 to 10 and 20.6 to 21; the
    // threefold scale does not reach the letters.
    moved.matrix = Mat3::scaling(3, 3).multiply(Mat3::translation(10.4F, 20.6F));
    const Ink shifted = drawAt(*made, moved);
    // Without any calls both edges would still be at their starting value and the differences
    // would say nothing.
    ASSERT_GT(plain.calls, 0);
    EXPECT_FLOAT_EQ(shifted.left - plain.left, 10) << "unscaled, snapped to the pixel";
    EXPECT_FLOAT_EQ(shifted.top - plain.top, 21);

    const gfx::RectF box = made->localBounds(moved);
    // The width of 100 is scaled by 3 here, so the bounds are larger than the ink that was drawn.
    EXPECT_FLOAT_EQ(box.w, 300) << "the bounds follow the whole matrix";
}

TEST_F(TextSprites, DrawTheirShadowFirstAtItsOwnAlpha) {
    const auto made = text(std::string("{label = '#A', w = 50, h = 20, flags = 0, shadow = {2, 2}, ") + kFont + "}");
    const auto bare = text(std::string("{label = '#A', w = 50, h = 20, flags = 0, ") + kFont + "}");
    SpriteDrawState state;
    state.alpha = 0.8F;
    const Ink alone = drawAt(*bare, state);
    const Ink shadowed = drawAt(*made, state);
    // The shadow repeats the calls of the text, so there are twice as many. Its alpha is half of
    // the state's, 0.8 to 0.4, and finding that value on the first call shows that the shadow lies
    // beneath.
    EXPECT_EQ(shadowed.calls, 2 * alone.calls);
    EXPECT_FLOAT_EQ(shadowed.firstAlpha, 0.4F);
    EXPECT_EQ(shadowed.left, alone.left) << "the shadow lies to the lower right";
}

// The notice is logged once for both sprites, and a rotation counts even as an empty table inside
// the style.
TEST_F(TextSprites, ReportRotationOnceAndTakeNoHits) {
    takeLog();
    const auto first = text("{rotation = {0, 0, 1}}");
    const auto second = text("{style = {rotation = {}}}");
    EXPECT_EQ(timesLogged("`rotation` is not supported"), 1);
    EXPECT_FALSE(first->mouse);
    EXPECT_FALSE(first->hitTestSelf({1, 1}, {}, 0));
}

TEST_F(TextSprites, CountTheLinesOfATree) {
    const auto made = object(std::string("{text = {a = {label = '#one two three four', w = 30, h = 12, ") + kFont +
                             "}, b = {label = '#x', w = 30, h = 30}, c = {}}}");
    const auto [fitting, total] = countTextLines(*made);
    // The first label wraps at a width of 30 into more lines than a height of 12 can hold, so the
    // total exceeds the lines that fit.
    EXPECT_GT(total, fitting);
    EXPECT_GE(fitting, 2);
}

}  // namespace
}  // namespace kestrel::games::zephyr::test
