#include "bench/support/bench.h"
#include "support/game/factory_fixture.h"
#include "support/gfx/null_renderer.h"
#include "support/platform/headless_canvas.h"

namespace kestrel::bench {
namespace {

constexpr int kFrames = 20;

void measure() {
    test::HeadlessCanvas canvas;
    test::FactoryFixture game(&canvas.renderer());
    game::FactoryWindow& factory =
        game.play("ChocolateFactory", "traycount = 64, colorcount = 3, gametime = 1e9, missed = {}");

    test::NullRenderer nowhere;
    const Work engine = [&] {
        for (int i = 0; i < kFrames; ++i) {
            if (const auto target = factory.autoplayTarget()) game.click(target->x, target->y);
            game.frame();
            game.manager.draw(nowhere);
        }
    };
    const Work drawing = [&] {
        for (int i = 0; i < kFrames; ++i) {
            canvas.window().beginFrame();
            game.manager.draw(canvas.renderer());
            canvas.window().present();
        }
    };
    compare("factory frame with 64 trays / its software drawing", engine, drawing, 0.5);
}

const Registration kFactory(measure);

}  // namespace
}  // namespace kestrel::bench
