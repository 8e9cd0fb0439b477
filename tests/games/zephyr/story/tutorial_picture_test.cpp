#include <gtest/gtest.h>

#include "base/files.h"
#include "games/zephyr/module.h"
#include "games/zephyr/scene/object_window.h"
#include "games/zephyr/screens/tutorial_window.h"
#include "games/zephyr/story/tutorial.h"
#include "games/zephyr/story/tutorial_manager.h"
#include "games/zephyr/world/zephyr_world.h"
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
    "images/button_up.png", "images/button_over.png", "images/menu_back.png",
    "sheets/truffle.png",   "sheets/truffle.xml",     "strings/en/strings.xml",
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

    /// A floor, an oven, a counter and a door, as the shop floor's `objects` would make them.
    void openShop() {
        auto window = std::make_unique<games::zephyr::VObjectWindow>(manager, context);
        window->name = "shop";
        window->rect = {0, 0, 800, 600};
        auto* shop = static_cast<games::zephyr::VObjectWindow*>(manager.topModal()->addChild(std::move(window)));
        const int top = lua_gettop(L);
        ASSERT_EQ(script::tryRun(L, R"(return {objects = {
            {name = 'floor', x = 400, y = 300, spriteLayer = -1, mouse = false, assets = {a = {{file = 'images/menu_back.png', anim = false}}}},
            {name = 'oven', x = 180, y = 470, clickable = true, assets = {a = {{file = 'sheets/truffle'}}}, scale = {2}},
            {name = 'counter', x = 560, y = 470, clickable = true, assets = {a = {{file = 'images/button_up.png', anim = false}}}},
            {name = 'door', x = 700, y = 120, clickable = true, assets = {a = {{file = 'images/button_over.png', anim = false}}}},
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
    tutorials.level = 1;
    const gfx::ImageData before = shoot("before");
    tutorials.fireTrigger("endless_start", "");
    ASSERT_TRUE(tutorials.isRunning());
    advance(600);
    const gfx::ImageData welcome = shoot("welcome");
    // The whole floor is darker, and the box is drawn over it.
    EXPECT_LT(brightness(welcome, 50, 560), brightness(before, 50, 560) * 3 / 4);
    EXPECT_GT(brightness(welcome, 400, 275), 600) << "the cream of the box";

    // The box is the tutorial's own sprite, which keeps the press; anywhere else goes on.
    clickAt(400, 300);
    EXPECT_EQ(tutorials.running->index, 1);
    clickAt(400, 400);
    ASSERT_EQ(tutorials.running->index, 2);
    advance(600);
    const gfx::ImageData oven = shoot("oven");
    // The oven is bright again, the counter beside it stays dim.
    EXPECT_GT(brightness(oven, 180, 470), brightness(welcome, 180, 470));
    EXPECT_LT(brightness(oven, 560, 470), brightness(before, 560, 470) * 3 / 4);

    clickAt(560, 470);
    EXPECT_EQ(tutorials.running->index, 2) << "the counter refuses the click";
    clickAt(180, 470);
    EXPECT_EQ(tutorials.running->index, 3);
    EXPECT_EQ(world().progress.getInt("tutorial.intro", 0), 1);
}

}  // namespace
}  // namespace kestrel::test
