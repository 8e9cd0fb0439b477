/*
 * Times two scenes of the first game against SDL drawing them. The factory part plays one whole
 * round by autoplay and keeps the draw calls of each frame; the engine then plays restarted rounds
 * into a null renderer, while SDL replays the kept frames. The finale part opens its window over a
 * full picture and leaves the timing to compareWithSdl. Both write their art before the module
 * starts and a script opens the dialog.
 */
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/format.h"
#include "bench/game/frame_share.h"
#include "bench/support/bench.h"
#include "games/orv1/factory/factory_game.h"
#include "games/orv1/module.h"
#include "games/orv1/windows/finale_window.h"
#include "support/gfx/images.h"
#include "support/gfx/null_renderer.h"
#include "support/platform/headless_canvas.h"
#include "support/script/script_fixture.h"

namespace kestrel::bench {
namespace {

/// The countdown before a round's clock starts.
constexpr int kCountdownMs = 2400;

/// The first game's factory art at the sizes of a real game's pictures.
void writeFactoryArt(test::TestAssets& assets) {
    const std::pair<const char*, int> square[] = {
        {"image/fac_wheel", 460},
        {"image/fac_wheel_mask", 460},
        {"image/fac_flywheel", 90},
        {"image/fac_gear", 60},
        {"image/fac_smallwheel", 40},
        {"image/fac_plate", 50},
        {"image/fac_machineover", 240},
        {"image/fac_upperarm", 150},
        {"image/fac_lowerarm", 140},
        {"image/fac_cratefront", 130},
        {"image/fac_cratelid", 130},
        {"image/fac_bellows", 110},
        {"image/missed_ingredient", 44},
        {"image/tray3", 150},
        {"image/traycomplete3", 150},
        {"item/milkbar", 60},
        {"item/cocoa", 36},
        {"item/milk", 36},
    };
    for (const auto& [name, size] : square) assets.write(std::string(name) + ".png", test::solidPng(size, size));
}

void measureFactory() {
    constexpr double kMaxShare = 0.5;
    // Ten frames a second, so that SDL draws a round in seconds rather than minutes; the timer catches up its steps.
    constexpr double kFrameMs = 100;
    test::HeadlessCanvas canvas;
    test::ScriptFixture game(&canvas.renderer());
    writeFactoryArt(game.assets);
    game.start(games::orv1::module());
    gfx::text::FontCache::install(&game.fonts);
    game.run("PushModal('factory') MakeDialog{FactoryGame{recipe = {cocoa = 2, milk = 1}}}");
    // Found once and used for every later round, so RestartGame has to keep this window alive.
    auto* factory = game::orv1::FactoryGame::find(game.manager);
    if (!factory) throw std::runtime_error("no factory");
    const auto play = [&] {
        if (const auto target = factory->autoplayTarget()) game.click(target->x, target->y);
        game.frame(kFrameMs);
    };
    // Asks the window for its simulation on each call, so no pointer to it is held across a
    // restart.
    const auto over = [&] { return factory->sim()->state() == game::orv1::FactoryState::kOver; };

    // The frames of one whole round, from the start to the verdict, each as it was drawn.
    std::vector<std::vector<test::DrawCall>> frames;
    game.run("StartGame()");
    while (!over()) {
        play();
        // Recorded after the step, so the last frame kept is the one that shows the verdict.
        frames.push_back(game.draw());
    }
    // A round without products would mean that autoplay got nowhere, and its frames would not
    // stand for real play.
    if (factory->productCount() == 0) throw std::runtime_error("no products");
    // Has to be read before the engine's work restarts the round. With 57,600 ms on the clock and
    // steps of 10 ms, for example, it gives 6,000 steps; the number only goes into the name.
    const int steps = (kCountdownMs + factory->sim()->elapsedMs()) / game::orv1::FactorySim::kStepMs;

    test::NullRenderer nowhere;
    const Work engine = [&] {
        game.run("RestartGame()");
        std::size_t played = 0;
        for (; !over(); ++played) {
            play();
            game.manager.draw(nowhere);
        }
        // Rounds need not be equally long, but one of fewer than half the recorded frames would
        // flatter the engine: after 600 recorded frames, 299 throw and 300 pass. A restart that
        // left the round over would play 0 frames and throw too.
        if (played < frames.size() / 2) throw std::runtime_error("the round was cut short");
    };
    const Work sdl = [&] {
        // Each frame has its own list here, since the picture changes over the round, whereas
        // compareWithSdl repeats a single one.
        for (const std::vector<test::DrawCall>& calls : frames) {
            canvas.window().beginFrame();
            for (const test::DrawCall& call : calls) call.replay(canvas.renderer());
            canvas.window().present();
        }
    };
    compare(format("first game's factory, a round of %d steps drawn %zu times: engine / SDL", steps, frames.size()),
            engine, sdl, kMaxShare);
}

void measureFinale() {
    test::HeadlessCanvas canvas;
    test::ScriptFixture game(&canvas.renderer());
    for (const char* picture : game::orv1::finalePictures()) {
        game.assets.write(std::string("item/") + picture + ".png", test::solidPng(40, 40));
    }
    game.assets.write("image/finale.png", test::solidPng(800, 600));
    game.start(games::orv1::module());
    game.run("PushModal('finale') MakeDialog{Bitmap{image = 'image/finale', Finale{w = 800, h = 600}}}");
    game.manager.draw(game.recorder);
    // Each frame comes a second late, so that each draw catches up 100 steps of the sixty pictures.
    compareWithSdl("first game's finale, a second behind: engine / SDL", game, canvas, [&] { game.frame(1000); });
}

const Registration kFactory(measureFactory);
const Registration kFinale(measureFinale);

}  // namespace
}  // namespace kestrel::bench
