#include <memory>
#include <string>

#include "bench/game/frame_share.h"
#include "bench/support/bench.h"
#include "games/zephyr/sprites/effects.h"
#include "games/zephyr/sprites/sprite.h"
#include "games/zephyr/sprites/sprite_window.h"
#include "support/gfx/images.h"
#include "support/platform/headless_canvas.h"
#include "support/script/script_fixture.h"

namespace kestrel::bench {
namespace {

using games::zephyr::TintEffect;
using games::zephyr::VSprite;
using games::zephyr::VSpriteWindow;

constexpr int kRoots = 20;
constexpr int kChildrenPerRoot = 49;
constexpr double kFrameMs = 16;

/// 1,000 sprites in 20 trees, all under one tint that never settles, ticked and drawn by their window.
void measureTintedSprites() {
    test::HeadlessCanvas canvas;
    test::ScriptFixture scene(&canvas.renderer());
    scene.assets.write("dot.png", test::solidPng(16, 16, test::kOpaqueWhite));
    auto& window = dynamic_cast<VSpriteWindow&>(scene.build(
        std::make_unique<VSpriteWindow>(scene.manager, scene.context), ui::MapStyle{{"w", 800}, {"h", 600}}));
    const auto dot = scene.textures.loadTexture("dot.png");
    for (int r = 0; r < kRoots; ++r) {
        auto root = std::make_shared<VSprite>(scene.context, "root" + std::to_string(r));
        root->setImage(dot);
        root->x = 20.0F + 38.0F * static_cast<float>(r);
        root->y = 20;
        for (int c = 0; c < kChildrenPerRoot; ++c) {
            auto child = std::make_shared<VSprite>(scene.context, "dot");
            child->setImage(dot);
            child->y = 11.0F * static_cast<float>(c + 1);
            root->addChild(child);
        }
        window.scene().addSprite(root);
    }
    window.scene().addSceneEffect(std::make_shared<TintEffect>(gfx::Color{1, 0.5F, 0, 1}, 1, 1e9, 0));
    scene.frame(kFrameMs);
    compareWithSdl("zephyr, 1,000 sprites under a tint: engine / SDL", scene, canvas, [&] { scene.frame(kFrameMs); });
}

const Registration tinted(measureTintedSprites);

}  // namespace
}  // namespace kestrel::bench
