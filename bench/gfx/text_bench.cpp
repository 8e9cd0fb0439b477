#include <string>

#include "bench/support/bench.h"
#include "gfx/text/draw_text.h"
#include "gfx/text/glyph_atlas.h"
#include "gfx/text/layout.h"
#include "support/base/repeated.h"
#include "support/gfx/null_renderer.h"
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
    draw();
    const std::size_t rasterisations = atlas.rasterisations();
    const std::size_t uploads = atlas.uploads();

    reportAmount("text redrawn: allocations", static_cast<double>(allocationsIn(draw)), 0, "");
    reportAmount("text redrawn: rasterisations", static_cast<double>(atlas.rasterisations() - rasterisations), 0, "");
    reportAmount("text redrawn: uploads", static_cast<double>(atlas.uploads() - uploads), 0, "");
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
    compare(
        name, [&] { layoutText(whole, style, kBoxWidth, kBoxHeight); }, layOutParts, 1.5);
}

const Registration kText([] {
    measureRedrawing();
    compareLayouts("layout of prose, whole / in 16 parts", repeated(kSentence, 50));
    compareLayouts("layout of one word, whole / in 16 parts", repeated("m", 3000));
    compareLayouts("layout of unclosed tags, whole / in 16 parts", repeated("<", 3000));
});

}  // namespace
}  // namespace kestrel::bench
