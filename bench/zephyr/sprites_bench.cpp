/*
 * Times three kinds of sprite work: ticking and drawing 1,000 tinted sprites, finding the sprite
 * under the pointer at the end of a deep chain, and switching the state of an animated object. The
 * sprites are linked into trees by shared pointers and handed to a scene, which ticks them and
 * searches them for the pointer. Trees, textures and tables are built once, so the timed work
 * covers only what recurs. The tint case is set against SDL, the other two against a part of their
 * own work.
 */
#include <memory>
#include <string>

#include "bench/game/frame_share.h"
#include "bench/support/bench.h"
#include "games/zephyr/scene/object.h"
#include "games/zephyr/scene/style_chain.h"
#include "games/zephyr/sprites/effects.h"
#include "games/zephyr/sprites/scene.h"
#include "games/zephyr/sprites/sprite.h"
#include "games/zephyr/sprites/sprite_window.h"
#include "lua/helpers.h"
#include "lua/libraries.h"
#include "script/lua_style.h"
#include "support/gfx/images.h"
#include "support/gfx/sheet_writer.h"
#include "support/platform/headless_canvas.h"
#include "support/script/script_fixture.h"

namespace kestrel::sdk {
// A const at namespace scope is private to its own source file by default; extern makes this name
// refer to the definition elsewhere.
extern const std::string_view kAnimationScript;
}

namespace kestrel::bench {
namespace {

using games::zephyr::TintEffect;
using games::zephyr::VSprite;
using games::zephyr::VSpriteWindow;

constexpr int kRoots = 20;
// A root and its 49 children make 50 sprites, and 20 such trees make 1,000.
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
        // The roots stand at x 20 to 742. The last child is 539 below its root, at y 559, so with
        // dots of 16 by 16 every sprite lies inside the 800 by 600 window.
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
    // Given to the scene and not to a sprite, so one effect covers all 20 trees.
    window.scene().addSceneEffect(std::make_shared<TintEffect>(gfx::Color{1, 0.5F, 0, 1}, 1, 1e9, 0));
    // One frame ahead of the timing keeps first-time work out of the figure.
    scene.frame(kFrameMs);
    compareWithSdl("zephyr, 1,000 sprites under a tint: engine / SDL", scene, canvas, [&] { scene.frame(kFrameMs); });
}

constexpr int kDeepRoots = 8;
constexpr int kDepth = 100;

/// Eight chains of 100 sprites, each a step right of its parent; the pointer rests on the deepest sprite of the
/// front chain, so the search goes all the way down.
void measureHoverOnDeepTrees() {
    test::ScriptFixture stage;
    stage.assets.write("dot.png", test::solidPng(4, 4, test::kOpaqueWhite));
    const auto dot = stage.textures.loadTexture("dot.png");
    games::zephyr::SpriteScene scene(stage.context);
    for (int r = 0; r < kDeepRoots; ++r) {
        auto root = std::make_shared<VSprite>(stage.context, "root" + std::to_string(r));
        root->y = 10.0F * static_cast<float>(r);
        // A plain pointer is enough to walk down: once added, each child is kept alive by its
        // parent, and root holds the whole chain.
        VSprite* parent = root.get();
        for (int level = 0; level < kDepth; ++level) {
            auto child = std::make_shared<VSprite>(stage.context, "step");
            child->setImage(dot);
            child->x = 2;
            parent->addChild(child);
            parent = child.get();
        }
        scene.addSprite(root);
    }
    // Offsets add up along a chain, so the last sprite of the eighth one has its corner at 200,
    // 70. The point 201, 71 is one pixel inside its 4 by 4 image.
    const games::zephyr::PointI deepest{2 * kDepth + 1, 10 * (kDeepRoots - 1) + 1};
    const games::zephyr::SpriteDrawState identity;
    compare(
        "zephyr, hover over 8 chains 100 deep: updateHover / the bounds of the chain it finds",
        [&] { scene.updateHover(deepest); }, [&] { scene.roots.back()->bounds(identity, sdk::kWholeSubtree); });
}

/// An animated object that switches between two states of a sheet: each entry starts a new sheet script, which needs
/// a Lua state of its own with the animation script in it.
void measureAnimatedStates() {
    test::ScriptFixture stage;
    stage.assets.write("strip.png", test::solidPng(32, 8, test::kOpaqueWhite));
    test::SheetFile sheet;
    sheet.image = "strip.png";
    // Four frames of 8 by 8 fill the 32 by 8 strip exactly.
    sheet.frames = test::frameRow(4, 8, 8);
    stage.assets.write("strip.xml", test::writeAnimXml(sheet));
    lua_State* L = stage.L;
    if (script::tryRun(L,
                       "return {continuous = true, assets = {walk = {{file = 'strip.xml'}, "
                       "{state = 'run', file = 'strip.xml', base = 2}}}}",
                       "=bench", 1)) {
        return;
    }
    const script::LuaStyle table(L, lua_gettop(L), &stage.context.lua, script::LuaStyle::Fallback::kNone);
    const auto object = games::zephyr::makeObject(stage.context, "walker", {});
    {
        const games::zephyr::ChainLevel level(table, nullptr);
        object->loadFromTable(level.chain());
    }
    object->finishLoad();
    games::zephyr::SpriteScene scene(stage.context);
    scene.addSprite(object);
    bool running = false;
    compare(
        "zephyr, setState on an animated object: switch and tick / a Lua state with the animation script",
        [&] {
            // The flag flips on each call, so the calls ask for "run" and "default" in turn.
            // Naming the same state twice would not measure a switch.
            object->setState("walk", (running = !running) ? "run" : "default", "default");
            scene.tick();
        },
        [] {
            // Opened and closed within the call, so the yardstick covers the whole life of a
            // state.
            lua_State* fresh = lua_open();
            script::openLibraries(fresh);
            static_cast<void>(script::tryRun(fresh, sdk::kAnimationScript, "=animationscript", 0));
            lua_close(fresh);
        });
}

const Registration tinted(measureTintedSprites);
const Registration hover(measureHoverOnDeepTrees);
const Registration animated(measureAnimatedStates);

}  // namespace
}  // namespace kestrel::bench
