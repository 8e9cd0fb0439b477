/*
 * Times two image compositions of the second game against other work of the same screens. The logo
 * part builds the editor from a script, records its draw calls once and weighs composing a logo
 * against SDL playing those calls back. The mask part combines three port pictures with the map's
 * colours and weighs that against loading the map picture through the texture cache. Each part
 * makes its own art and fixture, so neither relies on the other having run.
 */
#include <stdexcept>
#include <string>

#include "bench/support/bench.h"
#include "games/orv2/color_mask.h"
#include "games/orv2/logo_image.h"
#include "games/orv2/module.h"
#include "gfx/image.h"
#include "gfx/text/font_cache.h"
#include "gfx/texture_cache.h"
#include "support/gfx/images.h"
#include "support/gfx/test_fonts.h"
#include "support/platform/headless_canvas.h"
#include "support/script/script_fixture.h"

namespace kestrel::bench {
namespace {

/// The editor as the second game lays it out: the preview, fifteen sliders, a text field and five buttons.
constexpr const char* kEditor = R"(
    local children = {}
    for i = 1, 15 do
        local column = i > 8 and 1 or 0
        table.insert(children, Slider{name = 'slider' .. i, x = 20 + 230 * column, y = 250 + 36 * (i - 1 - 8 * column),
            w = 120, h = 24, railmid = 'image/rail', sliderimage = 'image/knob'})
    end
    for i = 1, 5 do
        table.insert(children, Button{name = 'button' .. i, x = 480, y = 300 + 40 * i, w = 100, h = 32,
            graphics = {'image/button', 'image/button', 'image/button'}})
    end
    table.insert(children, TextEdit{name = 'text', x = 480, y = 250, w = 200, h = 34})
    children.logo = {t = 'Cocoa Coast', lr = 125, tfo = 1, tfb = 1, ls = 900}
    children.logox = 175
    children.w, children.h = 700, 540
    MakeDialog{HSQWindow{w = 700, h = 580, x = kCenter, y = kCenter, color = Color(250, 240, 220), LogoEditor(children)}}
)";

void measureLogo() {
    test::HeadlessCanvas canvas;
    test::ScriptFixture game(&canvas.renderer());
    // The art is written before the script runs, which names these pictures without their
    // extension.
    game.assets.write("logo/bg4.png", test::solidPng(350, 200, test::kGreen));
    game.assets.write("logo/logo10.png", test::solidPng(120, 120, test::kRed));
    game.assets.write("image/rail.png", test::solidPng(6, 8));
    game.assets.write("image/knob.png", test::solidPng(24, 24, test::kBlue));
    game.assets.write("image/button.png", test::solidPng(100, 32, test::kRed));
    game.assets.write("fonts/baldur.mvec", test::fontFile(test::Typeface::kSerif));
    game.start(games::orv2::module());
    gfx::text::FontCache::install(&game.fonts);
    game.run(kEditor);
    game.frame();

    // Repeats the `logo` table of the editor script: the text, rotation 125, scale 900, outline
    // and bold. Change both together, or the two sides no longer stand for the same logo.
    game::orv2::LogoSpec spec;
    spec.text = "Cocoa Coast";
    spec.graphicRotation = 125;
    spec.graphicScale = 900;
    spec.outline = 1;
    spec.bold = 1;
    game::orv2::LogoImages images(&game.textures);
    const game::orv2::LogoAssets assets = images.assets(&game.fonts);
    // Missing art would leave less to compose and make the result look faster than it is.
    if (!images.image("logo/bg4") || !images.image("logo/logo10")) throw std::runtime_error("no logo art");

    const std::vector<test::DrawCall> calls = game.draw();
    compare(
        "logo: composeLogo with rotation and outline / SDL draws the editor", [&] { composeLogo(spec, assets); },
        [&] {
            canvas.window().beginFrame();
            for (const test::DrawCall& call : calls) call.replay(canvas.renderer());
            canvas.window().present();
        },
        0.5);
}

/// The map composes its colour mask once for the run; decoding its picture is work that the map does anyway.
void measureColorMask() {
    test::TestAssets assets;
    gfx::TextureCache textures(assets.store(), nullptr);
    // Neighbouring pixels differ, so the PNG does not shrink to almost nothing as a solid picture
    // would, and decoding it is real work. The pixel at (300, 2) gets red 44, green 2 and blue 88.
    const gfx::ImageData colours = test::paintImage(800, 600, [](int x, int y) {
        return test::Rgba{x % 256, y % 256, (x * y) % 256, 255};
    });
    assets.write("image/map_color.png", gfx::encodePng(colours));
    std::vector<gfx::ImageData> masks;
    for (int i = 0; i < 3; ++i) {
        // Only alpha varies, with a different slope for each port: at (100, 200) the three masks
        // hold 100, 44 and 244.
        masks.push_back(test::paintImage(800, 600, [i](int x, int y) {
            return test::Rgba{0, 0, 0, (x + y * i) % 256};
        }));
    }
    gfx::ImageData picture;
    compare(
        "map: colour mask of 800x600 from 3 ports / decoding the map picture",
        [&] {
            // Each run starts from a fresh copy of the same colours; the time of copying counts
            // towards the mask.
            gfx::ImageData map = colours;
            game::orv2::composeColorMask(map, masks);
        },
        [&] { textures.loadImage("image/map_color", picture); }, 1.0);
}

const Registration logo(measureLogo);
const Registration colorMask(measureColorMask);

}  // namespace
}  // namespace kestrel::bench
