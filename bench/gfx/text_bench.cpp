/*
 * Checks that drawing a text again adds no work and that a page in three fonts needs few texture
 * switches, then times glyph coverage and layout against yardsticks. The first two count events in
 * an atlas and a renderer for tests, drawing once to fill the atlas and once more to see what a
 * warm one still does. Coverage is compared with a reference rasterizer, and the layout of a long
 * text with that of its parts, which shows whether the time grows with the length alone.
 */
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench.h"
#include "gfx/text/draw_text.h"
#include "gfx/text/font.h"
#include "gfx/text/glyph_atlas.h"
#include "gfx/text/glyph_rasterizer.h"
#include "gfx/text/layout.h"
#include "support/base/repeated.h"
#include "support/gfx/null_renderer.h"
#include "support/gfx/recording_renderer.h"
#include "support/gfx/reference_coverage.h"
#include "support/gfx/test_fonts.h"

namespace kestrel::bench {
namespace {

using namespace gfx::text;
using test::repeated;

constexpr int kBoxWidth = 600;
constexpr int kBoxHeight = 600;
constexpr std::string_view kSentence =
    "Sail from <b>port</b> to <i>port</i>, <u>buy low</u> and <outline><font size=20>sell high</font></outline>. ";

void measureRedrawing() {
    const auto layout = layoutText(repeated(kSentence, 20), {test::curvedFont(), 16}, kBoxWidth, kBoxHeight);
    test::NullRenderer renderer;
    GlyphAtlas atlas(&renderer);
    const auto draw = [&] { drawLayout(*layout, renderer, atlas, {}, 1); };
    // Fills the atlas, so that the counts read next are a baseline and what is added to them
    // belongs to the second drawing alone.
    draw();
    const std::size_t rasterisations = atlas.rasterisations();
    const std::size_t uploads = atlas.uploads();

    // This row must come first: allocationsIn runs the one redraw whose rasterisations and uploads
    // the next two rows report.
    reportAmount("text redrawn: allocations", static_cast<double>(allocationsIn(draw)), 0, "");
    reportAmount("text redrawn: rasterisations", static_cast<double>(atlas.rasterisations() - rasterisations), 0, "");
    reportAmount("text redrawn: uploads", static_cast<double>(atlas.uploads() - uploads), 0, "");
}

/// Calls that draw with another texture than the call before them.
std::size_t textureSwitches(const std::vector<test::DrawCall>& calls) {
    std::size_t switches = 0;
    // Null at the start, so the first textured call counts as a switch: textures A, A, B, A give
    // 3.
    const gfx::Texture* last = nullptr;
    for (const test::DrawCall& call : calls) {
        // A fill leaves the last texture as it was, so A, fill, A is still one switch.
        if (call.kind == test::DrawCall::Kind::kFill) continue;
        switches += call.texture != last ? 1 : 0;
        last = call.texture;
    }
    return switches;
}

/// A page of credits: for each entry a heading, a role and a name, each in a font of its own.
void measureCredits() {
    // Measured when each page of the atlas was one texture of 1024 by 1024 from the start.
    constexpr std::size_t kSwitchesBefore = 1;
    constexpr int kEntries = 12;
    constexpr float kLineStep = 16;
    const std::shared_ptr<Font> fonts[] = {test::curvedFont(test::Typeface::kSerifBold),
                                           test::curvedFont(test::Typeface::kSerif), test::curvedFont()};
    std::vector<std::unique_ptr<Layout>> lines;
    for (int entry = 0; entry < kEntries; ++entry) {
        const std::string number = std::to_string(entry + 1);
        lines.push_back(layoutText("Chapter " + number + ": The Isles", {fonts[0], 24}, kBoxWidth, kBoxHeight));
        lines.push_back(layoutText("Pictures, music and words", {fonts[1], 16}, kBoxWidth, kBoxHeight));
        lines.push_back(layoutText("Ann Q. Example the " + number + "th", {fonts[2], 14}, kBoxWidth, kBoxHeight));
    }
    test::RecordingRenderer renderer;
    GlyphAtlas atlas(&renderer);
    const auto draw = [&] {
        float y = 0;
        // y grows before it is used: the 36 lines go from 16 down to 576.
        for (const auto& line : lines) drawLayout(*line, renderer, atlas, {0, y += kLineStep}, 1);
    };
    draw();
    const std::size_t firstDrawing = textureSwitches(renderer.calls);
    // Both drawings record into the same renderer, so the first is counted and cleared before the
    // second starts.
    renderer.calls.clear();
    draw();
    reportAmount("a page of credits in three fonts: texture switches", static_cast<double>(firstDrawing),
                 kSwitchesBefore, "");
    reportAmount("the same page drawn again: texture switches", static_cast<double>(textureSwitches(renderer.calls)),
                 kSwitchesBefore, "");
}

/// One long text against its sixteen parts. Were the time quadratic, the ratio would be 16.
void compareLayouts(std::string_view name, const std::string& part) {
    constexpr int kParts = 16;
    const TextStyle style{test::curvedFont(), 16};
    const std::string whole = repeated(part, kParts);
    const auto layOutParts = [&] {
        std::unique_ptr<Layout> layouts[kParts];
        for (auto& layout : layouts) layout = layoutText(part, style, kBoxWidth, kBoxHeight);
    };
    // Work that grows with the length alone gives a ratio near 1, so 1.5 leaves room for noise and
    // still catches growth well below quadratic.
    compare(
        name, [&] { layoutText(whole, style, kBoxWidth, kBoxHeight); }, layOutParts, 1.5);
}

/// The outlines of a first screen's glyphs: the printable ASCII characters of the samples' serif face at a title's,
/// a button's and a body text's size, plain, bold (thickened) and italic.
std::vector<Polygons> firstScreenOutlines() {
    const auto font = test::curvedFont(test::Typeface::kSerif);
    std::vector<Polygons> outlines;
    for (const float size : {14.0F, 18.0F, 26.0F}) {
        const float scale = font->scaleForSize(size);
        // 94 characters at 3 sizes, each with 3 outlines, make 846 entries.
        for (int code = '!'; code <= '~'; ++code) {
            const int glyph = font->glyphIndex(code);
            // Spreads the glyphs over the shifts 0, 0.25, 0.5 and 0.75: 'A' is 65 and 65 % 4 = 1,
            // so it gets 0.25.
            const float shift = static_cast<float>(code % 4) / 4;
            const Polygons upright =
                flattenOutline(font->glyphOutline(glyph), scale, scale * font->fitFactor(glyph), false, shift);
            outlines.push_back(upright);
            outlines.push_back(strokeRing(upright, size * kBoldThickening));
            outlines.push_back(
                flattenOutline(font->glyphOutline(glyph), scale, scale * font->fitFactor(glyph), true, shift));
        }
    }
    return outlines;
}

void compareCoverage() {
    const std::vector<Polygons> outlines = firstScreenOutlines();
    const auto fill = [&](auto rasterize) {
        for (const Polygons& polygons : outlines) rasterize(polygons, kMaxGlyphSize);
    };
    compare(
        "glyph coverage of a first screen, sweep / plain sweep", [&] { fill(rasterizeCoverage); },
        [&] { fill(test::referenceCoverage); }, 0.8);
    reportFigure("glyph coverage of a first screen: glyphs", static_cast<double>(outlines.size()), "");
}

const Registration kText([] {
    measureRedrawing();
    measureCredits();
    compareCoverage();
    compareLayouts("layout of prose, whole / in 16 parts", repeated(kSentence, 50));
    // The whole is 48,000 letters without a space, so there is no word boundary to break a line
    // at.
    compareLayouts("layout of one word, whole / in 16 parts", repeated("m", 3000));
    // No closing bracket ever follows, so a search for the end of a tag from each opening one
    // would run through the rest of the text and make the time quadratic.
    compareLayouts("layout of unclosed tags, whole / in 16 parts", repeated("<", 3000));
});

}  // namespace
}  // namespace kestrel::bench
