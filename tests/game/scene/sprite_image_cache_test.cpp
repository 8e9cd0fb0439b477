/*
 * Checks how the cache finds textures and sheets by name and how it remembers failures.
 * findTexture is the quiet probe, while texture and sheet log a missing name, once for both kinds
 * together.
 */
#include "game/scene/sprite_image_cache.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "support/gfx/images.h"
#include "support/gfx/sheet_writer.h"
#include "support/ui/ui_fixture.h"

namespace kestrel::game {
namespace {

using Lines = std::vector<std::string>;

struct SpriteImageCacheTest : test::UiFixture, testing::Test {
    app::Logger log{.echo = false, .keep = true};
    // Keeps a pointer to `log`, which therefore has to be declared first so that it is built
    // before the cache and destroyed after it.
    SpriteImageCache cache{manager, &log};
};

TEST_F(SpriteImageCacheTest, ReportsEachMissingNameOnceAndOnlyWhenItIsNeeded) {
    EXPECT_FALSE(cache.findTexture("bean"));
    EXPECT_EQ(log.kept, Lines{});

    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(cache.texture("bean"));
        EXPECT_FALSE(cache.sheet("bean"));
        EXPECT_FALSE(cache.sheet("pod"));
    }
    EXPECT_EQ(log.kept, (Lines{"[sprite] cannot load 'bean'", "[sprite] cannot load 'pod'"}));
}

TEST_F(SpriteImageCacheTest, RemembersWhatWasMissingButNotWhatItCouldNotLookFor) {
    // Without its stores the cache cannot tell whether a file exists, so it must neither log nor
    // remember a miss; 'bean' and 'pod' load below once the stores are back.
    manager.textures = nullptr;
    manager.sheets = nullptr;
    EXPECT_FALSE(cache.texture("bean"));
    EXPECT_FALSE(cache.sheet("pod"));
    EXPECT_EQ(log.kept, Lines{});

    manager.textures = &textures;
    manager.sheets = &sheets;
    EXPECT_FALSE(cache.findTexture("late"));
    assets.write("late.png", test::solidPng(1, 1));
    assets.write("bean.png", test::solidPng(8, 4));
    assets.write("pod.xml", test::writeAnimXml({.image = "bean.png", .frames = test::frameRow(2, 4, 4)}));

    // The earlier miss is remembered, so a file that appears later under that name is not picked
    // up.
    EXPECT_FALSE(cache.findTexture("late"));
    EXPECT_TRUE(cache.texture("bean"));
    EXPECT_TRUE(cache.sheet("pod"));
    EXPECT_FALSE(cache.findTexture("pod"));
}

}  // namespace
}  // namespace kestrel::game
