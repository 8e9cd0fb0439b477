/*
 * Checks how glyph images are packed into pages, cached and uploaded. One test packs bare images
 * into a page that has no renderer; the others go through a fixture whose atlas uploads to a
 * recording renderer. They ask for glyphs, flush, and compare the atlas's counters with the
 * textures and calls that the renderer recorded. Pixels reach the device at a flush, so a test
 * must flush before it looks for a glyph there.
 */
#include "gfx/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include "gfx/text/atlas_page.h"
#include "support/gfx/images.h"
#include "support/gfx/recording_renderer.h"
#include "support/gfx/test_fonts.h"

namespace kestrel::test {
namespace {

using namespace gfx::text;
using gfx::PointI;

GlyphBitmap solidBitmap(int width, int height) {
    return {0, 0, width, height, Bytes(static_cast<std::size_t>(width) * height, 255)};
}

PointI cornerOf(const AtlasGlyph& glyph) {
    return {static_cast<int>(glyph.left), static_cast<int>(glyph.top)};
}

TEST(AtlasShelves, TakeImagesOfASimilarHeightWithAPixelBetween) {
    // The shelf of height 19 takes the image of height 11, but height 10 opens a new shelf at 19 +
    // 1 = 20, and height 20 opens another at 20 + 10 + 1 = 31. The width of 1003 then fills the
    // first shelf up to 20 + 1003 = 1023, which sends the last image to the shelf at 31.
    const struct {
        int width;
        int height;
        PointI corner;
    } images[] = {{9, 19, {0, 0}},  {9, 11, {10, 0}},    {9, 10, {0, 20}},
                  {9, 20, {0, 31}}, {1003, 19, {20, 0}}, {1, 19, {10, 31}}};
    AtlasPage page(nullptr);
    for (const auto& [width, height, corner] : images) {
        EXPECT_EQ(cornerOf(page.add(solidBitmap(width, height)).value()), corner) << width << "x" << height;
    }
    // The next shelf starts at 31 + 20 + 1 = 52. A height of 972 would reach 1024 and is refused,
    // while 971 ends at 1023: the free pixel is kept at the page's edge too.
    EXPECT_FALSE(page.add(solidBitmap(1, 972)));
    EXPECT_TRUE(page.add(solidBitmap(1, 971)));
    EXPECT_TRUE(AtlasPage::fitsEmptyPage(solidBitmap(1023, 1)));
    EXPECT_FALSE(AtlasPage::fitsEmptyPage(solidBitmap(1024, 1)));
}

class Atlas : public testing::Test {
protected:
    AtlasGlyph get(char code, const RasterParams& params = {}) {
        return atlas.getGlyph(*font, font->glyphIndex(code), params);
    }

    // Two opposite corners stand for the whole glyph, which is enough for the solid boxes of the
    // block font. The glyph must have a texture, because its handle is read without a check.
    bool isOnTheDevice(const AtlasGlyph& glyph) const {
        const auto page = device.textures.find(glyph.texture->handle);
        const auto [x, y] = cornerOf(glyph);
        return page != device.textures.end() && pixelAt(page->second, x, y) == kOpaqueWhite &&
               pixelAt(page->second, x + glyph.w - 1, y + glyph.h - 1) == kOpaqueWhite;
    }

    std::shared_ptr<Font> font = blockFont();
    // Must stay declared before the atlas, which gets its address and is destroyed first.
    RecordingRenderer device;
    GlyphAtlas atlas{&device};
};

TEST_F(Atlas, RasterisesEachDistinctRequestOnce) {
    const RasterParams distinct[] = {{},           {.scale = 1.0000001F}, {.aspect = 1.001F},
                                     {.phase = 1}, {.italic = true},      {.outline = 0.0625F}};
    for (int round = 0; round < 2; ++round) {
        for (const RasterParams& params : distinct) get('A', params);
        EXPECT_EQ(get(' ').texture, nullptr);
        EXPECT_EQ(get('A', {.scale = 100}).texture, nullptr);
    }
    get('A', {.aspect = 1.0001F, .outline = 0.03F});
    // Six distinct requests, the space and the oversized glyph make 8. The second round adds
    // nothing, so results without a texture are remembered too, and an aspect of 1.0001 with an
    // outline of 0.03 counts as the plain 'A'.
    EXPECT_EQ(atlas.rasterisations(), 8U);
    // The same glyph of another font object has an entry of its own.
    atlas.getGlyph(*blockFont(), font->glyphIndex('A'), {});
    EXPECT_EQ(atlas.rasterisations(), 9U);
}

TEST_F(Atlas, UploadsAPageWholeOnceAndThenOnlyWhatChangedUntilItGrows) {
    get('A');
    atlas.flush();
    const AtlasGlyph small = get('B');
    atlas.flush();
    atlas.flush();
    // The first flush creates the texture, the second sends 'B' as an update and the third finds
    // nothing to send.
    EXPECT_EQ(std::pair(device.creates, device.updates), std::pair(1, 1));
    EXPECT_EQ(small.texture->width, AtlasPage::kFirstSize);

    // A glyph half as wide as a full page is too wide for the page so far.
    const float halfPage = static_cast<float>(AtlasPage::kSize) / 2 / static_cast<float>(small.w);
    const AtlasGlyph wide = get('C', {.scale = halfPage});
    ASSERT_NE(wide.texture, nullptr);
    atlas.flush();
    for (const AtlasGlyph& glyph : {small, wide}) EXPECT_TRUE(isOnTheDevice(glyph));
    // Growing replaces the texture instead of updating it. The glyph fetched earlier still finds
    // its pixels through the texture it holds.
    EXPECT_EQ(std::pair(device.creates, device.updates), std::pair(2, 1));
    EXPECT_GT(wide.texture->width, AtlasPage::kFirstSize);
    EXPECT_EQ(device.textures.size(), 1U);
    EXPECT_EQ(atlas.uploads(), 3U);
    EXPECT_EQ(atlas.partialUploads(), 1U);
}

TEST_F(Atlas, TriesAFailedUploadAgain) {
    for (const char code : {'A', 'B'}) {
        const AtlasGlyph glyph = get(code);
        // The first round fails while creating the texture, the second while updating the one that
        // exists.
        device.failCreates = device.failUpdates = true;
        atlas.flush();
        EXPECT_FALSE(isOnTheDevice(glyph));
        device.failCreates = device.failUpdates = false;
        atlas.flush();
        EXPECT_TRUE(isOnTheDevice(glyph));
    }
    EXPECT_EQ(device.textures.size(), 1U);
}

TEST_F(Atlas, KeepsAFifthPageOnlyUntilTheNextDrawing) {
    const RasterParams pageFilling{.scale = 13};
    for (const char code : {'A', 'B', 'C', 'D'}) get(code, pageFilling);
    atlas.beginFrame();
    const AtlasGlyph fifth = get('E', pageFilling);
    atlas.flush();
    EXPECT_EQ(atlas.pageCount(), 5U);
    EXPECT_TRUE(isOnTheDevice(fifth));

    atlas.beginFrame();
    EXPECT_EQ(cornerOf(get('D', pageFilling)), PointI{});
    atlas.flush();
    // 'D' had been rasterised before, so a sixth run shows that going back to four pages made the
    // atlas forget it.
    EXPECT_EQ(atlas.rasterisations(), 6U);
    EXPECT_EQ(device.textures.size(), 4U);
    EXPECT_EQ(pixelAt(device.textures.rbegin()->second, 0, 0), kClear);
}

TEST_F(Atlas, StartsAfreshOnlyWhenTheOutputScaleChanges) {
    // Setting 1 a second time keeps the cached 'A', and going to 2 drops it, hence two
    // rasterisations.
    for (const float scale : {1.0F, 1.0F, 2.0F}) {
        atlas.setOutputScale(scale);
        get('A');
    }
    EXPECT_EQ(atlas.rasterisations(), 2U);
}

}  // namespace
}  // namespace kestrel::test
