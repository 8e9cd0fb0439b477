/*
 * Checks the moving and the glowing sprites of a port without opening a port. Path tests advance a
 * sprite by milliseconds and read its position, frame, flip and scale, which its tile and overlay
 * must follow where they share them. Pulse tests draw into a recording renderer and compare the
 * rectangle, colour and pixels that arrive there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/port/path_sprite.h"
#include "game/port/pulse_sprite.h"
#include "game/scene/scene_sprites.h"
#include "gfx/texture_cache.h"
#include "support/assets/test_assets.h"
#include "support/gfx/images.h"
#include "support/gfx/recording_renderer.h"
#include "support/gfx/sheet_writer.h"

namespace kestrel::game {
namespace {

TEST(PathTiming, GivesTheFractionOfEachMotion) {
    using Moments = std::vector<std::pair<float, float>>;
    // The fields are motion, time, pause and cycle mode. Without cycle mode the pause follows a
    // run: a loop of 1000 + 500 ms rests at 1 until 1500, so 2000 is 500 ms into the next run.
    // With it the pause comes first, and a bounce goes there and back within the time: at 625 it
    // is 125 ms into a half of 500 ms, which gives 0.25. A time of 0 gives 0.
    const std::pair<PathTiming, Moments> cases[] = {
        {{Motion::kLoop, 1000}, {{250, 0.25F}, {1000, 0}, {1250, 0.25F}}},
        {{Motion::kBounce, 1000}, {{250, 0.25F}, {1000, 1}, {1250, 0.75F}, {2250, 0.25F}}},
        {{Motion::kLoop, 1000, 500}, {{500, 0.5F}, {1000, 1}, {1499, 1}, {2000, 0.5F}}},
        {{Motion::kBounce, 1000, 500}, {{250, 0.25F}, {1400, 1}, {1750, 0.75F}, {2900, 0}, {3250, 0.25F}}},
        {{Motion::kLoop, 1000, 500, true}, {{499, 0}, {1000, 0.5F}, {1900, 0}, {2250, 0.25F}}},
        {{Motion::kBounce, 1000, 500, true}, {{499, 0}, {625, 0.25F}, {1000, 1}, {1375, 0.25F}}},
        {{Motion::kBounce, 0, 500}, {{250, 0}}},
    };
    for (const auto& [timing, moments] : cases) {
        for (const auto& [elapsed, fraction] : moments) {
            EXPECT_FLOAT_EQ(timing.fractionAt(elapsed), fraction)
                << "motion " << static_cast<int>(timing.motion) << ", pause " << timing.pause << ", at " << elapsed;
        }
    }
}

struct PathSpriteTest : testing::Test {
    // The control points lie on the end points, which makes the path a straight line from the
    // origin to the given end.
    void goStraightTo(gfx::PointF end, Motion motion) {
        sprite.path = gfx::BezierPath({{}, {}, end, end});
        sprite.timing = {motion, 1000};
    }
    // Four frames stand a quarter turn apart: 0 faces up, 1 right, 2 down and 3 left.
    void giveFourFrames() {
        sprite.setSheet(std::make_shared<gfx::SpriteSheet>(gfx::SpriteSheet{.frames = test::frameRow(4, 1, 1)}));
    }

    // The sprite has to be declared before the two pointers, because members are initialised in
    // this order and both pictures are added to it.
    PathSprite sprite{0, "path"};
    sdk::Sprite* tile = addPicture(sprite, 0, "tile", nullptr);
    sdk::Sprite* overlay = sprite.overlay = addPicture(sprite, 0, "mask", nullptr);
};

TEST_F(PathSpriteTest, AOneWayRunEndsAtTheEndAndStaysOrIsRemoved) {
    giveFourFrames();
    goStraightTo({0, 100}, Motion::kOneWayAndStay);
    sprite.advance(500);
    EXPECT_EQ(sprite.frame, 2);
    sprite.advance(5000);
    EXPECT_EQ(sprite.y, 100);
    EXPECT_EQ(sprite.frame, 1) << "no direction counts as heading right";
    EXPECT_FALSE(sprite.removed);

    // The run is long over, so the next advance removes the sprite as soon as its motion no longer
    // lets it stay.
    sprite.timing.motion = Motion::kOneWay;
    sprite.advance(50);
    EXPECT_TRUE(sprite.removed);
}

TEST_F(PathSpriteTest, ShowsTheFrameNearestToItsHeadingOnAllItsParts) {
    giveFourFrames();
    // Headings are degrees clockwise from up, and a frame covers 45 degrees to either side of its
    // own. So 44 still gives frame 0, 46 gives frame 1, and 316 wraps round to frame 0.
    const std::pair<double, int> cases[] = {{44, 0}, {46, 1}, {200, 2}, {314, 3}, {316, 0}};
    for (const auto& [heading, frame] : cases) {
        const double radians = heading * std::numbers::pi / 180;
        // The cosine is negated because y grows downwards.
        goStraightTo({static_cast<float>(std::sin(radians)), static_cast<float>(-std::cos(radians))}, Motion::kLoop);
        sprite.advance(50);
        EXPECT_EQ((std::array{sprite.frame, tile->frame, overlay->frame}), (std::array{frame, frame, frame}))
            << heading;
    }

    sprite.headingFrames = false;
    sprite.frame = 3;
    sprite.advance(50);
    EXPECT_EQ(sprite.frame, 3);
}

TEST_F(PathSpriteTest, ABounceFlipsOnItsWayBackButKeepsItsFrame) {
    const auto flips = [&] { return std::array{sprite.flipX, tile->flipX, overlay->flipX}; };
    giveFourFrames();
    goStraightTo({100, 0}, Motion::kBounce);
    sprite.mirrorWhenMovingRight = true;
    sprite.advance(900);
    EXPECT_EQ(flips(), (std::array{true, true, true}));
    // At 1500 ms the sprite is halfway back and moves left. The flip goes, but the frame remains
    // the one for the way out.
    sprite.advance(600);
    EXPECT_EQ(flips(), (std::array{false, false, false}));
    EXPECT_EQ(sprite.frame, 1);

    sprite.mirrored = true;
    sprite.advance(50);
    EXPECT_EQ(flips(), (std::array{true, true, true}));
}

TEST_F(PathSpriteTest, DepthSetsItsSpeedBeforeAStepAndItsScaleAfterIt) {
    goStraightTo({0, 100}, Motion::kLoop);
    sprite.setDepthScale({.yFar = 0, .yNear = 100, .farScale = 1, .nearScale = -1});
    sprite.speedFar = 2;
    sprite.speedNear = 6;
    // At y = 0 the speed is 2, so 125 ms count as 250 and bring y to 25, where the scale is 1 - 2
    // * 0.25 = 0.5. The next step starts with the speed at y = 25, which is 2 + 4 * 0.25 = 3: 200
    // ms count as 600, y becomes 85 and the scale 1 - 1.7 = -0.7.
    sprite.advance(125);
    EXPECT_NEAR(sprite.y, 25, 0.001);
    EXPECT_NEAR(sprite.scale, 0.5, 0.001);
    sprite.advance(200);
    EXPECT_NEAR(sprite.y, 85, 0.001);
    EXPECT_NEAR(sprite.scale, -0.7, 0.001);

    sprite.timing.cycleMode = true;
    // Nothing has moved, yet in cycle mode the negative scale comes out as 0.
    sprite.advance(0);
    EXPECT_EQ(sprite.scale, 0);
}

TEST(PulseSprite, GrowsAboutItsCentreByAFixedMargin) {
    test::RecordingRenderer renderer;
    PulseSprite glow(0, "pulse");
    glow.texture = test::fakeTexture(100, 50);
    glow.setPosition({5, 0});
    glow.pulse = 1;
    glow.draw(renderer, {.x = 200, .y = 100, .scale = 2, .alpha = 0.5F});

    ASSERT_EQ(renderer.calls.size(), 1U);
    // The centre is (200 + 5 * 2, 100) = (210, 100). The picture measures 200 by 100 at scale 2,
    // and both sides grow by the same 20 pixels rather than in proportion. The full pulse has an
    // opacity of 0.75, halved here by the alpha of the draw.
    EXPECT_EQ(renderer.calls[0].destination, (gfx::RectF{100, 40, 220, 120}));
    EXPECT_EQ(renderer.calls[0].color, (gfx::Color{1, 1, 1, 0.375F}));
}

TEST(PulseTexture, IsAWhiteSilhouetteMadeOnceUnlessThePictureCanChange) {
    test::TestAssets assets{{"hut.png", test::solidPng(2, 1, {10, 20, 30, 40})}};
    test::RecordingRenderer renderer;
    gfx::TextureCache cache(assets.store(), &renderer);
    const auto pixelOfSilhouette = [&](const std::shared_ptr<gfx::Texture>& picture) {
        return test::pixelAt(renderer.textures.at(makePulseTexture(cache, *picture)->handle), 1, 0);
    };

    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(pixelOfSilhouette(cache.loadTexture("hut")), (test::Rgba{255, 255, 255, 40}));
    }
    // One for the picture and one for its silhouette; the second round reuses both.
    EXPECT_EQ(renderer.creates + renderer.updates, 2);

    // Pixels set under one name can be replaced, so a silhouette kept from the first round would
    // still show an alpha of 50 in the second.
    for (const int alpha : {50, 60}) {
        EXPECT_EQ(pixelOfSilhouette(cache.createFromPixels("$sign", test::solidImage(2, 1, {0, 0, 0, alpha})))[3],
                  alpha);
    }
    // The assets hold no such file, so there are no pixels to make a silhouette from.
    EXPECT_FALSE(makePulseTexture(cache, *test::fakeTexture(1, 1, "gone.png")));
}

}  // namespace
}  // namespace kestrel::game
