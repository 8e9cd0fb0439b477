/*
 * Lays out short marked-up strings in a block font, draws them into a RecordingRenderer and
 * compares the recorded calls. Layout and drawing are separate steps: layoutText fixes lines and
 * styles, then drawLayout or drawLayoutScrolled takes glyphs from an atlas and sends quads to the
 * renderer. The last test uses drawText, which takes its atlas from the installed FontCache
 * instead.
 */
#include "gfx/text/draw_text.h"

#include <gtest/gtest.h>

#include "gfx/text/font_cache.h"
#include "gfx/text/layout.h"
#include "support/base/captured_errors.h"
#include "support/gfx/recording_renderer.h"
#include "support/gfx/test_fonts.h"

namespace kestrel::test {
namespace {

using namespace gfx::text;
using gfx::Color;
using gfx::RectF;

// Glyph quads take four vertices each, with the low corner first and the opposite one third. A
// missing quad makes at() throw, which fails the test.
RectF quadOf(const DrawCall& call, std::size_t index = 0) {
    const gfx::PointF low = call.vertices.at(4 * index).position;
    const gfx::PointF size = call.vertices.at(4 * index + 2).position - low;
    return {low.x, low.y, size.x, size.y};
}

/// At this size the block font's numbers are exact: a glyph is 10 by 15 and advances 12.5, below an ascent of 18.75.
class TextDrawing : public testing::Test {
protected:
    std::unique_ptr<Layout> lay(std::string_view text, int height = 600) {
        return layoutText(text, style, 800, height);
    }

    // The atlas keeps the renderer's address, so the renderer must be declared first. Changes to
    // style count only for layouts made afterwards.
    RecordingRenderer renderer;
    GlyphAtlas atlas{&renderer};
    TextStyle style{.font = blockFont(), .size = 25};
};

TEST_F(TextDrawing, OutlinesComeFirstThenFillsThenUnderlines) {
    const auto layout = lay("<outline size=2 color=0000ff>a<u><a id=x color=ff0000>b");
    layout->activeLink = "x";
    drawLayout(*layout, renderer, atlas, {6.5F, 20}, 0.5F);

    ASSERT_EQ(renderer.calls.size(), 3U);
    const DrawCall& outlines = renderer.calls[0];
    const DrawCall& fills = renderer.calls[1];
    // The outline's quad is the fill's grown by its size of 2 on every side: 10 - 2 = 8 and 10 + 4
    // = 14. The baseline, 20 + 18.75 = 38.75, is rounded to 39 for glyphs, so fills span 24 to 39.
    // The second pen stays at 22.5, and its glyph up to 32.5 needs the pixels 22 to 33.
    EXPECT_EQ(quadOf(outlines), (RectF{8, 22, 14, 19}));
    EXPECT_EQ(outlines.vertices[0].color, (Color{0, 0, 1, 0.5F}));
    EXPECT_EQ(quadOf(fills), (RectF{10, 24, 10, 15}));
    EXPECT_EQ(quadOf(fills, 1), (RectF{22, 24, 11, 15}));
    EXPECT_EQ(fills.indices, (std::vector{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(fills.vertices[0].color, (Color{1, 1, 1, 0.5F}));
    EXPECT_EQ(fills.vertices[4].color, (Color{1, 0, 0, 0.5F}));
    EXPECT_EQ(renderer.calls[2].destination, (RectF{22.5F, 40.75F, 12.5F, 1}));
    EXPECT_EQ(renderer.calls[2].color, (Color{1, 0, 0, 0.5F}));
}

TEST_F(TextDrawing, GlyphsLieOnTheOutputsPixels) {
    renderer.scale = {2, 4};
    renderer.origin = {100.5F, 0};
    // The pen is at output pixel (104, 75), and bold adds 0.625 pixels on each side.
    drawLayout(*lay("<b>a"), renderer, atlas, {0.25F, 0}, 1);
    // Across, pixels 104 to 124 grow to 103.375 and 124.625 and are rounded outwards to 103 and
    // 125; less the origin 100.5 and divided by 2, that is 1.25 to 12.25. Down, 15 to 75 become 14
    // to 76, divided by 4.
    EXPECT_EQ(quadOf(renderer.calls.at(0)), (RectF{1.25F, 3.5F, 11, 15.5F}));
}

TEST_F(TextDrawing, ScrollingShowsTheLinesThatEndInsideTheBox) {
    style.lineSpacing = 5;
    const auto layout = lay("a\nb\nc\nd", 55);
    const struct {
        int firstLine;
        float offset;
        std::vector<float> tops;
    } cases[] = {{-3, 0, {4, 34}}, {1, 10, {-6, 24}}, {0, 30, {4, 34}}, {3, 0, {4}}, {4, 0, {}}};
    for (const auto& [firstLine, offset, expected] : cases) {
        renderer.calls.clear();
        drawLayoutScrolled(*layout, renderer, atlas, {}, 1, firstLine, offset);
        std::vector<float> tops;
        for (const DrawCall& call : renderer.calls) {
            for (std::size_t i = 0; i < call.vertices.size() / 4; ++i) tops.push_back(quadOf(call, i).y);
        }
        EXPECT_EQ(tops, expected) << firstLine << " " << offset;
    }
}

TEST_F(TextDrawing, InvisibleTextDoesNotTouchTheAtlas) {
    drawLayout(*lay("a"), renderer, atlas, {}, 0);
    EXPECT_EQ(atlas.rasterisations(), 0U);
    EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(TextDrawing, UsesTheInstalledCacheOnlyWhileItLivesAndSaysOncePerRunThatThereIsNone) {
    const auto layout = lay("a");
    {
        // The block ends the cache's life while it is installed, so its destructor has to withdraw
        // it; otherwise the draws below would use a dead object.
        FontCache fonts(nullptr, &renderer);
        FontCache::install(&fonts);
        drawText(*layout, renderer, {}, 1);
    }
    const auto drawTwice = [&] {
        for (int i = 0; i < 2; ++i) drawText(*layout, renderer, {}, 1);
    };
    const std::string once = "[text] no TextSystem installed: text is not drawn\n";
    EXPECT_EQ(errorsOf(drawTwice), once);
    EXPECT_EQ(renderer.calls.size(), 1U);

    // The next run installs its own text system, or none, and hears of the missing one again.
    FontCache::install(nullptr);
    EXPECT_EQ(errorsOf(drawTwice), once);
}

}  // namespace
}  // namespace kestrel::test
