/*
 * Checks how image names turn into files, files and masks into textures, and how textures live on
 * in the cache. The fixture writes its assets at run time and uploads to a recording renderer, so
 * a test can compare the device's pixels with what it wrote. Failures are provoked with
 * undecodable files or with the renderer's fail flags. Several tests keep a texture while its
 * source changes, because holders must see new pixels through the same object and lose nothing
 * when a change fails.
 */
#include "gfx/texture_cache.h"

#include <gtest/gtest.h>

#include "support/assets/test_assets.h"
#include "support/base/captured_errors.h"
#include "support/gfx/images.h"
#include "support/gfx/recording_renderer.h"

namespace kestrel::test {
namespace {

// An even 128 comes back unchanged, because JPEG stores values relative to 128 and so has nothing
// to round. The format has no alpha, which leaves that channel to the mask.
Bytes greyJpeg() {
    return encodeJpeg(solidImage(2, 1, {128, 128, 128, 255}));
}

Bytes twoPixelPng(Rgba left, Rgba right) {
    return gfx::encodePng(paintImage(2, 1, [&](int x, int) { return x == 0 ? left : right; }));
}

class Textures : public testing::Test {
protected:
    // Reads the first row and goes through at(), so a handle that is not on the device throws
    // instead of giving a pixel.
    Rgba uploaded(const gfx::Texture& texture, int x = 0) const {
        return pixelAt(device.textures.at(texture.handle), x, 0);
    }

    TestAssets assets;
    RecordingRenderer device;
    // Comes last because it uses the two members above and must be destroyed before them.
    gfx::TextureCache cache{assets.store(), &device};
};

TEST_F(Textures, NamesResolveBareThenAsPngJpgJp2) {
    // Written from the weakest candidate to the strongest, so each new file takes over from the
    // one before. This also shows that an earlier answer is not remembered. The files are empty,
    // as resolving looks at names alone.
    for (const char* file : {"Boat.jp2", "Boat.jpg", "Boat.png", "Boat"}) {
        assets.write(file, "");
        EXPECT_EQ(cache.resolveImage("boat").path, file);
    }
    // The name ends at the first question mark; later ones belong to the query.
    EXPECT_EQ(cache.resolveImage("boat?a?b").query, "a?b");
    EXPECT_EQ(cache.resolveImage("?x").path, "");
}

TEST_F(Textures, AreSharedByFileAndMaskButNotByQuery) {
    assets.write("boat.jpg", greyJpeg());
    assets.write("hull.png", solidPng(2, 1));
    const auto first = cache.loadTexture("boat.jpg?frame=2");
    ASSERT_TRUE(first);
    EXPECT_EQ(cache.loadTexture("BOAT?frame=3"), first);
    // The shared texture keeps the query of the load that created it, not that of the later one.
    EXPECT_EQ(first->query, "frame=2");
    EXPECT_NE(cache.loadTexture("boat", "hull"), first);
    EXPECT_EQ(device.creates, 2);
}

TEST_F(Textures, OnlyAJpegFindsItsOwnMaskAndANamedMaskReplacesIt) {
    assets.write("art/Boat.JPG", greyJpeg());
    assets.write("art/boat.mask.png", solidPng(2, 1, {10, 10, 10, 255}));
    assets.write("art/sail.png", solidPng(2, 1, {1, 2, 3, 40}));
    assets.write("art/sail.mask.png", solidPng(2, 1, {200, 200, 200, 255}));

    // The JPEG picks up boat.mask.png by itself, whatever the case of its name, and the mask's
    // grey of 10 becomes the alpha.
    EXPECT_EQ(uploaded(*cache.loadTexture("art/boat")), (Rgba{128, 128, 128, 10}));
    EXPECT_EQ(uploaded(*cache.loadTexture("art/boat", "art/sail.mask?x")), (Rgba{128, 128, 128, 200}));
    // The PNG keeps its own alpha of 40 although a file with the matching mask name exists. That
    // mask has to be named to count, and then its 200 replaces the 40.
    EXPECT_EQ(uploaded(*cache.loadTexture("art/sail")), (Rgba{1, 2, 3, 40}));
    EXPECT_EQ(uploaded(*cache.loadTexture("art/sail", "art/sail.mask")), (Rgba{1, 2, 3, 200}));
}

TEST_F(Textures, MaskIsReadFromBlueUnlessOnlyRedIsBright) {
    const struct {
        Rgba bright;
        int alphaOfTheDimPixel;
    } cases[] = {{{128, 0, 127, 255}, 11}, {{200, 0, 128, 255}, 33}, {{127, 255, 0, 255}, 33}};
    // The bright pixel decides the channel for the whole mask, and the dim one, with red 11 and
    // blue 33, shows which was read. Red is used when it reaches 128 somewhere and blue does not:
    // 128 against 127 gives 11. A bright green changes nothing.
    assets.write("boat.jpg", greyJpeg());
    for (const auto& [bright, alpha] : cases) {
        // The same file is rewritten in each round, so the image must be read afresh each time.
        assets.write("boat.mask.png", twoPixelPng({11, 22, 33, 255}, bright));
        gfx::ImageData image;
        ASSERT_TRUE(cache.loadImage("boat", image));
        EXPECT_EQ(pixelAt(image, 0, 0)[3], alpha) << bright[0];
    }
    EXPECT_EQ(device.creates, 0);
}

TEST_F(Textures, ABadMaskIsReportedAndLeavesTheImageOpaque) {
    assets.write("boat.jpg", greyJpeg());
    assets.write("junk.png", "junk");
    assets.write("small.png", solidPng(1, 1, kOpaqueBlack));
    const std::pair<const char*, const char*> cases[] = {
        {"none", "[gfx] mask 'none' not found\n"},
        {"junk", "[gfx] cannot decode mask 'junk.png'; 'boat.jpg' stays opaque\n"},
        {"small", "[gfx] mask 'small.png' is 1x1 but 'boat.jpg' is 2x1; ignoring the mask\n"}};
    // The mask is part of what identifies a texture, so each name causes a new load and its own
    // message.
    for (const auto& entry : cases) {
        std::shared_ptr<gfx::Texture> texture;
        EXPECT_EQ(errorsOf([&] { texture = cache.loadTexture("boat", entry.first); }), entry.second);
        ASSERT_TRUE(texture);
        EXPECT_EQ(uploaded(*texture)[3], 255);
    }
}

TEST_F(Textures, FailuresAreReportedAndNotCached) {
    assets.write("junk.png", "junk");
    assets.write("good.png", solidPng(1, 1));
    // Matters for "good" alone: the other names fail earlier, in finding or decoding the file.
    device.failCreates = true;
    const std::string errors = errorsOf([&] {
        gfx::ImageData image;
        for (const char* name : {"?x", "junk"}) {
            EXPECT_FALSE(cache.loadTexture(name));
            EXPECT_FALSE(cache.loadImage(name, image));
            EXPECT_FALSE(cache.loadHitMask(name));
        }
        EXPECT_FALSE(cache.loadTexture("good"));
    });
    EXPECT_EQ(errors,
              "[gfx] texture '?x' not found\n[gfx] image '?x' not found\n[gfx] mask '?x' not found\n"
              "[gfx] cannot decode texture 'junk.png'\n[gfx] cannot decode image 'junk.png'\n"
              "[gfx] cannot decode mask 'junk.png'\n[gfx] cannot upload texture 'good.png'\n");

    device.failCreates = false;
    assets.write("junk.png", solidPng(1, 1));
    // Both names failed a moment ago. Had the failures been cached, neither load could succeed
    // now.
    EXPECT_TRUE(cache.loadTexture("good"));
    EXPECT_TRUE(cache.loadTexture("junk"));
}

TEST_F(Textures, HitMaskKeepsTheColoursAndAlphaPlaneTheAlpha) {
    assets.write("a.png", twoPixelPng({1, 2, 3, 4}, {5, 6, 7, 8}));
    EXPECT_EQ(cache.loadHitMask("a")->rgb, (Bytes{1, 2, 3, 5, 6, 7}));
    EXPECT_EQ(cache.alphaMask(*cache.loadTexture("a"))->pixels, (Bytes{4, 8}));
}

TEST_F(Textures, AnAlphaPlaneThatFailedIsNotTriedAgain) {
    // Made outside the cache, which has to look for the pixels under the texture's name.
    const auto texture = fakeTexture(1, 1, "late.png");
    EXPECT_EQ(cache.alphaMask(*texture), nullptr);
    assets.write("late.png", solidPng(1, 1));
    // Unlike a failed load, a failed alpha plane is remembered, so the file that has appeared
    // since makes no difference.
    EXPECT_EQ(cache.alphaMask(*texture), nullptr);
}

TEST_F(Textures, NewPixelsReachTheHoldersOfTheOldOnes) {
    const auto held = cache.createFromPixels("$Logo", solidImage(2, 2, kRed));
    // Asked for here so that the cache already has a plane for this name; the check after the
    // change then shows that it was replaced.
    EXPECT_EQ(cache.alphaMask(*held)->pixels, Bytes(4, 255));

    EXPECT_EQ(cache.createFromPixels("$Logo", solidImage(2, 2, kClear)), held);
    // The size is the same, so the existing device texture was updated and no second one created.
    EXPECT_EQ(device.creates, 1);
    EXPECT_EQ(uploaded(*held), kClear);
    EXPECT_EQ(cache.alphaMask(*held)->pixels, Bytes(4, 0));

    // When the update is refused, the pixels still arrive, and the holder's texture stays the same
    // object.
    device.failUpdates = true;
    EXPECT_EQ(cache.createFromPixels("$Logo", solidImage(2, 2, kGreen)), held);
    EXPECT_EQ(uploaded(*held), kGreen);

    EXPECT_EQ(cache.createFromPixels("$Logo", solidImage(3, 1, kBlue)), held);
    EXPECT_EQ(held->width, 3);
    EXPECT_EQ(uploaded(*held, 2), kBlue);
    // The device textures that were replaced on the way have been freed.
    EXPECT_EQ(device.textures.size(), 1U);
}

TEST_F(Textures, RefusedPixelsChangeNothing) {
    const auto held = cache.createFromPixels("$a", solidImage(1, 1, kRed));
    // A width of 0 is refused, and so are 7 bytes where 2 * 1 * 4 = 8 are needed. The third
    // attempt changes the size, so it needs a new device texture, which cannot be created.
    EXPECT_FALSE(cache.createFromPixels("$a", {0, 1, Bytes(4)}));
    EXPECT_FALSE(cache.createFromPixels("$a", {2, 1, Bytes(7)}));
    device.failCreates = true;
    EXPECT_FALSE(cache.createFromPixels("$a", solidImage(2, 2, kClear)));
    EXPECT_EQ(held->width, 1);
    EXPECT_EQ(uploaded(*held), kRed);
    EXPECT_EQ(cache.alphaMask(*held)->pixels, Bytes{255});
}

TEST_F(Textures, PurgeFreesOnlyWhatNobodyHolds) {
    assets.write("a.png", solidPng(1, 1));
    const auto held = cache.loadTexture("a");
    // The result is not kept, so the cache is the only holder.
    cache.createFromPixels("$dropped", solidImage(1, 1));
    cache.purgeUnused();
    EXPECT_EQ(device.textures.size(), 1U);
    EXPECT_EQ(cache.loadTexture("a"), held);
    // The pixels kept for the purged name are gone too, or they would supply an alpha plane here.
    EXPECT_EQ(cache.alphaMask(*fakeTexture(1, 1, "$dropped")), nullptr);
}

TEST_F(Textures, KeepTheirHandlesWhenAReloadFails) {
    assets.write("a.png", solidPng(1, 1, kRed));
    const auto loaded = cache.loadTexture("a");
    const auto computed = cache.createFromPixels("$b", solidImage(1, 1, kBlue));
    assets.write("a.png", "junk");
    device.failCreates = true;
    // The computed texture is uploaded again from its kept pixels and the loaded one from its
    // file. Both attempts fail, and both textures must go on showing what they had.
    EXPECT_EQ(errorsOf([&] { cache.reloadAll(); }),
              "[gfx] cannot re-upload texture '$b'\n[gfx] cannot reload texture 'a.png'\n");
    EXPECT_EQ(uploaded(*loaded), kRed);
    EXPECT_EQ(uploaded(*computed), kBlue);
}

TEST_F(Textures, HaveSizesButNoHandlesWithoutAnUploader) {
    assets.write("a.png", solidPng(3, 2));
    gfx::TextureCache bare(assets.store(), nullptr);
    const auto texture = bare.loadTexture("a");
    // Reloading has to work without an uploader as well, and must leave the handle at 0.
    bare.reloadAll();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->height, 2);
    EXPECT_EQ(texture->handle, 0U);
}

}  // namespace
}  // namespace kestrel::test
