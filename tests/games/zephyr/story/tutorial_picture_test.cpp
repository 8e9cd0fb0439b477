#include <gtest/gtest.h>

#include "base/files.h"
#include "games/zephyr/module.h"
#include "games/zephyr/scene/object_window.h"
#include "games/zephyr/story/tutorial.h"
#include "games/zephyr/story/tutorial_manager.h"
#include "games/zephyr/story/tutorial_window.h"
#include "games/zephyr/zephyr_world.h"
#include "lua/helpers.h"
#include "script/lua_style.h"
#include "support/base/project_paths.h"
#include "support/gfx/images.h"
#include "support/platform/headless_canvas.h"
#include "support/script/script_fixture.h"
#include "support/ui/input.h"
#include "ui/draw_context.h"
#include "ui/map_style.h"
#include "ui/window_manager.h"

namespace kestrel::test {
namespace {

/// A base of its own, because the canvas must outlive the fixture's textures.
struct Canvas {
    HeadlessCanvas canvas;
};

constexpr const char* kSampleFiles[] = {
    "scripts/style.lua",    "scripts/tutorials.lua",  "images/tutorial_box.png",
    "images/button_up.png", "images/button_over.png", "images/shop_floor.png",
    "shop/sign.png",        "shop/counter.png",       "strings/en/strings.xml",
};

/// The sample's tutorials over a stand-in shop floor, drawn with the real renderer; the pictures are left as
/// screenshots/zephyr_tutorial_*.png.
class TutorialPicture : public testing::Test, public Canvas, public ScriptFixture {
protected:
    TutorialPicture() : ScriptFixture(&canvas.renderer()) {
        for (const char* name : kSampleFiles) {
            assets.write(name, readWholeFile(sourcePath(std::string("samples/zephyr/") + name)).value());
        }
        start(games::zephyr::module());
        run("dofile('scripts/style.lua')");
        openShop();
        loadTutorials();
        takeLog();
    }

    games::zephyr::ZephyrWorld& world() { return *games::zephyr::findZephyrWorld(context); }

    /// The sample's shop floor: its floor, its sign and its counter, here clickable.
    void openShop() {
        auto window = std::make_unique<games::zephyr::VObjectWindow>(manager, context);
        window->name = "shop";
        window->rect = {0, 0, 800, 600};
        auto* shop = static_cast<games::zephyr::VObjectWindow*>(manager.topModal()->addChild(std::move(window)));
        const int top = lua_gettop(L);
        ASSERT_EQ(script::tryRun(L, R"(
            local function look(file) return {{file = file, anim = false, regX = 0, regY = 0}} end
            return {objects = {
                {name = 'floor', spriteLayer = -1, mouse = false, assets = {a = look('images/shop_floor.png')}},
                {name = 'shop_sign', x = 280, y = 40, clickable = true, assets = {a = look('shop/sign.png')}},
                {name = 'counter', x = 190, y = 400, clickable = true, assets = {a = look('shop/counter.png')}},
            }})",
                                 "=shop", 1),
                  std::nullopt);
        {
            const script::LuaStyle style(L, -1, &context.lua, script::LuaStyle::Fallback::kNone);
            shop->postChildrenInit(style);
        }
        lua_settop(L, top);
        world().tutorials.shopWindowId = shop->id;
        shopId = shop->id;
    }

    void loadTutorials() {
        const int top = lua_gettop(L);
        ASSERT_EQ(script::tryRun(L, "return dofile('scripts/tutorials.lua')", "=tutorials", 1), std::nullopt);
        {
            const script::LuaStyle style(L, -1, &context.lua, script::LuaStyle::Fallback::kNone);
            world().tutorials.loadFromTable(style);
        }
        lua_settop(L, top);
    }

    /// Draws the shop and the tutorial, as the window tree would, and keeps the picture. A sprite's fade reaches its
    /// children from the frame after, so the frame is drawn twice.
    gfx::ImageData shoot(const std::string& name) {
        const auto drawTree = [&](gfx::Renderer& renderer) {
            ui::DrawContext whole{&renderer, 0, 0};
            manager.findWindow(shopId)->draw(whole);
            if (ui::Window* shown = manager.findByName("tutorial_window")) shown->draw(whole);
        };
        canvas.render(drawTree);
        gfx::ImageData picture = canvas.render(drawTree);
        if (!name.empty()) {
            EXPECT_TRUE(
                replaceFile(buildPath("screenshots/zephyr_tutorial_" + name + ".png"), gfx::encodePng(picture)));
        }
        return picture;
    }

    static int brightness(const gfx::ImageData& picture, int x, int y) {
        const Rgba pixel = pixelAt(picture, x, y);
        return pixel[0] + pixel[1] + pixel[2];
    }

    /// Scenes follow the pointer at their ticks, and a fade shows its alpha once drawn.
    void clickAt(float x, float y) {
        shoot({});
        moveMouse(manager, x, y);
        advance(40);
        click(x, y);
    }

    ui::WindowId shopId = 0;
};

TEST_F(TutorialPicture, DimsAllButItsTarget) {
    auto& tutorials = world().tutorials;
    ASSERT_TRUE(tutorials.tutorials.contains("intro"));
    tutorials.level = 4;
    const gfx::ImageData before = shoot("before");
    tutorials.fireTrigger("endless_start", "");
    ASSERT_TRUE(tutorials.isRunning());
    advance(600);
    const gfx::ImageData welcome = shoot("welcome");
    // The whole floor is darker, and the box is drawn over it.
    EXPECT_LT(brightness(welcome, 50, 300), brightness(before, 50, 300) * 3 / 4);
    EXPECT_GT(brightness(welcome, 220, 235), 600) << "the cream of the box";

    // The box is the tutorial's own sprite, which keeps the press; the first step goes on by its own button alone.
    clickAt(250, 240);
    EXPECT_EQ(tutorials.running->index, 1);
    clickAt(50, 300);
    EXPECT_EQ(tutorials.running->index, 1);
    clickAt(400, 320);
    ASSERT_EQ(tutorials.running->index, 2);
    advance(600);
    const gfx::ImageData sign = shoot("sign");
    // The sign is bright again, the counter below it stays dim.
    EXPECT_GT(brightness(sign, 300, 60), brightness(welcome, 300, 60));
    EXPECT_EQ(brightness(sign, 300, 60), brightness(before, 300, 60));
    EXPECT_LT(brightness(sign, 400, 450), brightness(before, 400, 450) * 3 / 4);

    clickAt(400, 450);
    EXPECT_EQ(tutorials.running->index, 2) << "the counter refuses the click";
    clickAt(300, 60);
    EXPECT_EQ(tutorials.running->index, 3);
    EXPECT_EQ(world().progress.getInt("tutorial.intro", 0), 1);
}

}  // namespace
}  // namespace kestrel::test
