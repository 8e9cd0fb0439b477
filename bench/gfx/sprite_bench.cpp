/*
 * Measures a scene of 500 scripted sprites against drawing their bare quads in software, and then
 * the memory that one animated sprite takes. A frame of the scene resumes the scripts, sorts the
 * children and draws into a renderer other than the canvas's, so that side holds the sprites' own
 * cost.
 */
#include <memory>

#include "base/text.h"
#include "bench/support/bench.h"
#include "sdk/sprite/sprite.h"
#include "sdk/sprite/sprite_script.h"
#include "support/gfx/null_renderer.h"
#include "support/platform/headless_canvas.h"
#include "support/sdk/sprite_stage.h"

namespace kestrel::bench {
namespace {

constexpr int kSprites = 500;
constexpr int kSpritesPerRow = 25;
constexpr double kFrameMs = 1000.0 / 60;

/// The hardest case: every script is resumed in every frame.
void measureScene() {
    test::HeadlessCanvas canvas;
    test::SpriteStage stage(&canvas.renderer());
    // The loop count of 1e9 keeps the script from ending during the measurement.
    stage.assets.write("spin.anm", writeAnm(test::SpriteStage::strip("function DoAnim() loop(1e9, {1, 2, 3, 4}) end")));
    sdk::Sprite scene(0, "");
    for (int i = 0; i < kSprites; ++i) {
        sdk::Sprite* sprite = scene.addChild(std::make_unique<sdk::Sprite>(i % 3, ""));
        // Integer division makes rows of 25: sprite 27 lands at 27 % 25 * 30 = 60 and 27 / 25 * 28
        // = 28.
        sprite->setPosition(gfx::toPointF(i % kSpritesPerRow * 30, i / kSpritesPerRow * 28));
        sprite->setSheet(stage.sheets.loadSheet("spin"));
        sprite->runScript("DoAnim", stage.env, 0);
    }

    test::NullRenderer nowhere;
    double now = 0;
    const auto updateAndDraw = [&] {
        scene.updateScripts(now += kFrameMs);
        scene.sortChildren();
        scene.draw(nowhere, {});
    };
    // Reads the frames the sprites stand at. The warm-up in compare runs updateAndDraw first, so
    // the scripts have been updated by then.
    const auto drawQuads = [&] {
        for (const auto& sprite : scene.children()) {
            canvas.renderer().drawTexture(sprite->sheet()->image.get(), sprite->currentFrame()->source(),
                                          sprite->bounds(), gfx::kWhite, gfx::BlendMode::Normal, 0, {}, false, false);
        }
        // Until then SDL only queues them.
        canvas.window().present();
    };
    compare("500 scripted sprites / their quads in software", updateAndDraw, drawQuads, 0.5);
    reportAmount("500 scripted sprites: errors", static_cast<double>(stage.logger.kept.size()), 0, "");
}

void measureMemory() {
    test::SpriteStage stage;
    stage.assets.write("plain.anm", writeAnm(test::SpriteStage::strip()));
    sdk::Sprite sprite(0, "");
    sprite.setSheet(stage.sheets.loadSheet("plain"));
    sdk::SpriteScript script(sprite, stage.env);
    script.start("DoAnim", 0);
    // A full collection first keeps garbage out of the count, and the inner parentheses cut
    // gcinfo's results to the first.
    script.runChunk("collectgarbage() DebugOut((gcinfo()))");

    // The collector's count is rounded down.
    const int luaKiB = leadingInteger(split(stage.logger.kept.at(0), ' ').at(1)) + 1;
    reportAmount("memory of an animated sprite", luaKiB + (sizeof(sprite) + sizeof(script)) / 1024.0, 64, "KiB");
}

const Registration kSprite([] {
    measureScene();
    measureMemory();
});

}  // namespace
}  // namespace kestrel::bench
