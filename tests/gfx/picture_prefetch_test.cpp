#include "gfx/picture_prefetch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gfx/texture_cache.h"
#include "support/assets/test_assets.h"
#include "support/base/captured_errors.h"
#include "support/gfx/images.h"
#include "support/gfx/recording_renderer.h"

namespace kestrel::test {
namespace {

using Paths = std::vector<std::string>;

constexpr gfx::PicturePrefetch::Limits kRoomy{.named = 16, .decoded = 16};

Bytes twoPixelPng(Rgba left, Rgba right) {
    return gfx::encodePng(paintImage(2, 1, [&](int x, int) { return x == 0 ? left : right; }));
}

TEST(PicturesNamedBy, FollowTheMainScriptsOwnScriptsAndSkipWhatIsNoPicture) {
    TestAssets assets{
        {"ui/main.lua",
         "-- \"art/commented\"\ndofile('ui/lib.lua') Open(\"ui/menu.lua\") Play('sfx/ding.ogg')\n"
         "local s = \"it\\\"s\" Icon('ART/Star')"},
        {"ui/lib.lua", "Button{image = 'art/button'} dofile('ui/deeper.lua')"},
        {"ui/menu.lua", "Backdrop{image = 'art/title'} Icon('art/star') Gone('art/missing')"},
        {"ui/deeper.lua", "Later{image = 'art/later'}"},
        {"art/commented.png", solidPng(1, 1)},
        {"art/star.png", solidPng(1, 1)},
        {"art/button.png", solidPng(1, 1)},
        {"art/title.jpg", encodeJpeg(solidImage(4, 4))},
        {"art/later.png", solidPng(1, 1)},
        {"sfx/ding.ogg", "not a picture"},
    };
    EXPECT_EQ(gfx::picturesNamedBy(assets.store(), "ui/main.lua", 16),
              (Paths{"art/star.png", "art/button.png", "art/title.jpg"}));
    EXPECT_EQ(gfx::picturesNamedBy(assets.store(), "ui/main.lua", 2), (Paths{"art/star.png", "art/button.png"}));
    EXPECT_TRUE(gfx::picturesNamedBy(assets.store(), "ui/none.lua", 16).empty());
}

TEST(PicturePrefetch, DecodesTheLargestFirstThenTheOthersFromTheSmallestUpAndHandsEachOverOnce) {
    TestAssets assets{
        {"main.lua", "A('small') B('large') C('broken') D('medium') E('tiny')"},
        {"small.png", solidPng(2, 2)},
        // Wider than it is tall, so that the pixel count and not the width orders them.
        {"large.png", gfx::encodePng(paintImage(5, 1,
                                                [](int x, int) {
                                                    return Rgba{1, 2, 3, x == 0 ? 4 : 9};
                                                }))},
        {"broken.png", "not a picture"},
        {"medium.png", solidPng(1, 3)},
        {"tiny.png", solidPng(1, 1)},
    };
    gfx::PicturePrefetch prefetch(assets.store(), "main.lua", {.named = 16, .decoded = 3});
    EXPECT_EQ(prefetch.listed(), (Paths{"large.png", "medium.png", "small.png"}));

    const gfx::DecodedImage large = prefetch.take("large.png");
    ASSERT_TRUE(large);
    EXPECT_EQ(large.width, 5);
    EXPECT_EQ(large.pixels()[3], 4);
    EXPECT_EQ(large.pixels()[7], 9);
    EXPECT_FALSE(prefetch.take("large.png"));
    EXPECT_FALSE(prefetch.take("tiny.png"));
    EXPECT_FALSE(prefetch.take("broken.png"));
}

TEST(PicturePrefetch, DecodesThePicturesItIsGivenBeyondTheLimitOfTheNamedOnes) {
    TestAssets assets{
        {"main.lua", "A('small') B('large') C('medium')"},
        {"small.png", solidPng(2, 2)},
        {"large.png", solidPng(3, 3)},
        {"medium.png", solidPng(1, 3)},
        {"backdrop.png", solidPng(4, 1)},
        {"sound.ogg", "not a picture"},
    };
    // The extra names are texture names: without their extension, once each, and only pictures that exist.
    gfx::PicturePrefetch prefetch(assets.store(), "main.lua", {.named = 16, .decoded = 1},
                                  {"backdrop", "large", "missing", "sound.ogg"});
    EXPECT_EQ(prefetch.listed(), (Paths{"large.png", "backdrop.png"}));
    // In their order, so that the second is being decoded, or done, once the first is handed over.
    EXPECT_TRUE(prefetch.take("large.png"));
    const gfx::DecodedImage backdrop = prefetch.take("backdrop.png");
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop.width, 4);
}

TEST(PicturePrefetch, GivesTheTexturesTheSamePixelsAsTheirOwnDecode) {
    TestAssets assets{
        {"main.lua", "Show('boat') Show('sail')"},
        {"boat.jpg", encodeJpeg(solidImage(2, 1, {128, 128, 128, 255}))},
        {"boat.mask.png", solidPng(2, 1, {10, 10, 10, 255})},
        {"sail.png", twoPixelPng({1, 2, 3, 40}, {4, 5, 6, 50})},
    };
    RecordingRenderer plain;
    RecordingRenderer prefetched;
    gfx::TextureCache plainCache(assets.store(), &plain);
    gfx::TextureCache prefetchedCache(assets.store(), &prefetched);
    prefetchedCache.adoptPrefetch(std::make_unique<gfx::PicturePrefetch>(assets.store(), "main.lua", kRoomy));

    for (const char* name : {"boat", "sail", "boat"}) {
        const auto fromFile = plainCache.loadTexture(name);
        const auto fromPrefetch = prefetchedCache.loadTexture(name);
        ASSERT_TRUE(fromFile && fromPrefetch) << name;
        for (int x = 0; x < 2; ++x) {
            EXPECT_EQ(pixelAt(prefetched.textures.at(fromPrefetch->drawHandle()), x, 0),
                      pixelAt(plain.textures.at(fromFile->handle), x, 0))
                << name << " " << x;
        }
    }
    EXPECT_EQ(pixelAt(prefetched.textures.begin()->second, 0, 0), (Rgba{128, 128, 128, 10}));
    prefetchedCache.endPrefetch();
    EXPECT_TRUE(prefetchedCache.loadTexture("sail"));
}

/// A picture that keeps the worker busy for long enough for the main thread to ask for the others meanwhile.
Bytes slowJpeg() {
    std::uint32_t noise = 1;
    return encodeJpeg(paintImage(800, 800, [&](int, int) {
        noise = noise * 1664525 + 1013904223;
        return Rgba{static_cast<int>(noise >> 24), static_cast<int>((noise >> 16) & 0xFF), 7, 255};
    }));
}

/// A picture whose header is whole and whose pixels no decoder takes.
Bytes brokenPng() {
    Bytes file = solidPng(3, 2);
    constexpr std::size_t kFirstDataByte = 8 + 25 + 8;
    file.at(kFirstDataByte) = 0xFF;
    file.at(kFirstDataByte + 1) = 0xFF;
    return file;
}

// The worker decodes the largest first, so the others are still to come when they are asked for.
TEST(PicturePrefetch, APictureStillToBeDecodedGivesATextureOfItsSizeThatUploadsWhenFirstDrawn) {
    TestAssets assets{{"main.lua", "A('slow') B('sail') C('broken') D('late')"},
                      {"slow.jpg", slowJpeg()},
                      {"sail.png", twoPixelPng({1, 2, 3, 40}, {4, 5, 6, 50})},
                      {"broken.png", brokenPng()},
                      {"late.png", solidPng(1, 1)}};
    RecordingRenderer device;
    {
        gfx::TextureCache cache(assets.store(), &device);
        cache.adoptPrefetch(std::make_unique<gfx::PicturePrefetch>(assets.store(), "main.lua", kRoomy));
        const std::shared_ptr<gfx::Texture> sail = cache.loadTexture("sail");
        const std::shared_ptr<gfx::Texture> slow = cache.loadTexture("slow");
        ASSERT_TRUE(sail && slow);
        EXPECT_EQ(sail->handle, 0U);
        EXPECT_EQ(std::pair(sail->width, sail->height), std::pair(2, 1));
        EXPECT_TRUE(device.textures.empty());
        EXPECT_EQ(cache.loadTexture("sail"), sail);
        ASSERT_NE(sail->drawHandle(), 0U);
        EXPECT_EQ(pixelAt(device.textures.at(sail->handle), 1, 0), (Rgba{4, 5, 6, 50}));

        // A failure shows when the picture is drawn: it draws nothing, and is not kept.
        const std::shared_ptr<gfx::Texture> broken = cache.loadTexture("broken");
        ASSERT_TRUE(broken);
        EXPECT_EQ(std::pair(broken->width, broken->height), std::pair(3, 2));
        EXPECT_EQ(errorsOf([&] { EXPECT_EQ(broken->drawHandle(), 0U); }), "[gfx] cannot decode texture 'broken.png'\n");
        EXPECT_EQ(broken->drawHandle(), 0U);
        EXPECT_EQ(errorsOf([&] { EXPECT_FALSE(cache.loadTexture("broken")); }),
                  "[gfx] cannot decode texture 'broken.png'\n");

        // The end of the prefetch uploads what has not been drawn.
        EXPECT_EQ(slow->handle, 0U);
        cache.endPrefetch();
        EXPECT_NE(slow->handle, 0U);
        EXPECT_EQ(std::pair(slow->width, slow->height), std::pair(800, 800));
    }
    // A texture still waiting when its cache goes draws nothing.
    std::shared_ptr<gfx::Texture> late;
    {
        gfx::TextureCache cache(assets.store(), &device);
        cache.adoptPrefetch(std::make_unique<gfx::PicturePrefetch>(assets.store(), "main.lua", kRoomy));
        late = cache.loadTexture("late");
        ASSERT_TRUE(late);
        EXPECT_EQ(late->handle, 0U);
    }
    EXPECT_EQ(late->drawHandle(), 0U);
}

// A run may quit while the worker is still listing or decoding: it must stop and be joined, with nothing left.
TEST(PicturePrefetch, StopsWhereverItIsWhenDestroyed) {
    TestAssets assets{{"main.lua", "A('a') B('b') C('c')"}};
    for (const char* name : {"a.png", "b.png", "c.png"}) assets.write(name, solidPng(64, 64));
    for (int round = 0; round < 50; ++round) {
        gfx::PicturePrefetch prefetch(assets.store(), "main.lua", kRoomy);
        if (round % 2 == 0) continue;
        // Empty when the worker has not reached it yet: the caller then decodes it.
        const gfx::DecodedImage image = prefetch.take("b.png");
        EXPECT_TRUE(!image || (image.width == 64 && image.height == 64));
    }
}

}  // namespace
}  // namespace kestrel::test
