/*
 * Plays a factory of 64 trays by its own autoplay, clicking the target whenever there is one and
 * then running a frame, and sets that against SDL replaying the scene as it was drawn before the
 * first click.
 */
#include "bench/game/frame_share.h"
#include "bench/support/bench.h"
#include "support/game/factory_fixture.h"
#include "support/platform/headless_canvas.h"

namespace kestrel::bench {
namespace {

void measure() {
    test::HeadlessCanvas canvas;
    test::FactoryFixture game(&canvas.renderer());
    game::FactoryWindow& factory =
        game.play("ChocolateFactory", "traycount = 64, colorcount = 3, gametime = 1e9, missed = {}");

    compareWithSdl("factory, 64 trays: engine / SDL", game, canvas, [&] {
        if (const auto target = factory.autoplayTarget()) game.click(target->x, target->y);
        game.frame();
    });
}

const Registration kFactory(measure);

}  // namespace
}  // namespace kestrel::bench
