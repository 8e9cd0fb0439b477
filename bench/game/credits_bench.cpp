#include <optional>
#include <string>

#include "bench/support/bench.h"
#include "games/orv2/credits.h"
#include "gfx/text/font_cache.h"
#include "support/gfx/test_fonts.h"
#include "support/platform/headless_canvas.h"
#include "support/ui/ui_fixture.h"

namespace kestrel::bench {
namespace {

/// A full page: a header, a title and eight rows of two columns.
std::string creditsPage() {
    std::string page = "+The Cocoa Coast Company\n*Made by\n";
    for (int row = 1; row <= 8; ++row) {
        page += "Maker number " + std::to_string(row) + " | the " + std::to_string(row) + "th of the works\n";
    }
    return page;
}

/// The second game lays a credits page out once every few seconds, as it comes up; it draws it in every frame.
void measureCreditsPage() {
    test::HeadlessCanvas canvas;
    test::UiFixture ui(&canvas.renderer());
    ui.assets.write("fonts/serif.mvec", test::fontFile(test::Typeface::kSerif));
    gfx::text::FontCache::install(&ui.fonts);
    const std::string text = creditsPage();
    ui.manager.optionalTextLookup = [&](const std::string&) { return std::optional<std::string>(text); };
    const ui::MapStyle style{{"w", 600}, {"h", 440}, {"font", "fonts/serif.mvec"}, {"fadeUp", 0}};
    ui.build(std::make_unique<game::orv2::Credits>(ui.manager), style);
    ui.frame(100);
    const std::vector<test::DrawCall> calls = ui.draw();

    compare(
        "credits: laying out a page of the second game / SDL draws it",
        [&] {
            ui::Window& page = ui.build(std::make_unique<game::orv2::Credits>(ui.manager), style);
            ui.manager.destroyWindow(&page);
            ui.manager.flushDestroyed();
        },
        [&] {
            canvas.window().beginFrame();
            for (const test::DrawCall& call : calls) call.replay(canvas.renderer());
            canvas.window().present();
        },
        0.5);
    gfx::text::FontCache::install(nullptr);
}

const Registration credits(measureCreditsPage);

}  // namespace
}  // namespace kestrel::bench
