#include <stdexcept>
#include <string>
#include <utility>

#include "bench/game/frame_share.h"
#include "bench/support/bench.h"
#include "games/orv1/factory/factory_game.h"
#include "games/orv1/module.h"
#include "games/orv1/windows/finale_window.h"
#include "support/gfx/images.h"
#include "support/platform/headless_canvas.h"
#include "support/script/script_fixture.h"

namespace kestrel::bench {
namespace {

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
    test::HeadlessCanvas canvas;
    test::ScriptFixture game(&canvas.renderer());
    writeFactoryArt(game.assets);
    game.start(games::orv1::module());
    game.run("PushModal('factory') MakeDialog{FactoryGame{recipe = {cocoa = 2, milk = 1}}}");
    auto* factory = game::orv1::FactoryGame::find(game.manager);
    if (!factory) throw std::runtime_error("no factory");
    game.run("StartGame()");
    const auto play = [&] {
        if (const auto target = factory->autoplayTarget()) game.click(target->x, target->y);
        game.frame();
    };
    // Into the round, where the wheel carries filled trays and products leave the machine.
    for (int frame = 0; frame < 900; ++frame) play();
    if (factory->productCount() == 0) throw std::runtime_error("no products");
    compareWithSdl("first game's factory round: engine / SDL", game, canvas, play);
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
