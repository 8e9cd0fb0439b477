/*
 * Draws small scenes through the SDL renderer into a headless canvas and reads the pixels back. A
 * scene runs as a callback inside one frame and its pixels are read after the callback has
 * returned, so queued drawing, clips and late uploads show through their result alone. Expected
 * colours come from arithmetic, from the same scene drawn by a second route, or from a function
 * that models the picture. The fixture owns the canvas, and the textures of a test borrow its
 * renderer as their uploader.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <optional>

#include "gfx/quad.h"
#include "support/gfx/images.h"
#include "support/platform/headless_canvas.h"

namespace kestrel::platform {
namespace {

using gfx::BlendMode;
using gfx::kWholeTexture;
using test::kBlue;
using test::kGreen;
using test::kOpaqueBlack;
using test::kRed;
using test::pixelAt;
using test::Rgba;

class SdlRendering : public testing::Test {
protected:
    // The texture object and the image behind its handle are made apart, so both must be told the
    // same 4 by 4 size.
    std::shared_ptr<gfx::Texture> upload(Rgba color) {
        auto texture = test::fakeTexture(4, 4);
        texture->handle = renderer.createTexture(test::solidImage(4, 4, color).pixels.data(), 4, 4);
        texture->uploader = &renderer;
        return texture;
    }

    /// The pixels of the top row at these columns.
    std::vector<Rgba> render(std::initializer_list<int> columns, const std::function<void(gfx::Renderer&)>& draw) {
        // Only row 0 is sampled, so a scene has to reach the top edge to be seen. The result keeps
        // the order of the columns asked for.
        const gfx::ImageData image = canvas.render(draw);
        std::vector<Rgba> pixels;
        for (const int x : columns) pixels.push_back(pixelAt(image, x, 0));
        return pixels;
    }

    test::HeadlessCanvas canvas;
    // Refers into the canvas, which is declared first and so is built before this member and
    // destroyed after it.
    SdlRenderer& renderer = canvas.renderer();
};

TEST_F(SdlRendering, BatchingKeepsTheOrderOfDrawing) {
    const auto red = upload(kRed);
    const auto green = upload(kGreen);
    const auto pixels = render({5, 15, 25, 35, 45}, [&](gfx::Renderer& r) {
        // Each step starts ten pixels further right and runs to x = 50, so a probed column shows
        // the newest drawing over it. Column 25 gets red, green and red again; if the red quads
        // were gathered ahead of the green one to save a texture change, it would come out green.
        r.drawTexture(red.get(), kWholeTexture, {0, 0, 50, 10});
        r.drawTexture(green.get(), kWholeTexture, {10, 0, 40, 10});
        r.drawTexture(red.get(), kWholeTexture, {20, 0, 30, 10});
        r.fillRect({30, 0, 20, 10}, {0, 0, 1, 1});
        r.drawTexture(red.get(), kWholeTexture, {40, 0, 10, 10});
    });
    EXPECT_EQ(pixels, (std::vector{kRed, kGreen, kRed, kBlue, kRed}));
}

// A picture still being decoded when its texture was made gets its pixels when first drawn, in that same frame.
TEST_F(SdlRendering, ATextureWhosePixelsComeWhenFirstDrawnShowsThemInThatFrame) {
    const auto uploadedWhenDrawn = [&](Rgba color) {
        auto texture = test::fakeTexture(4, 4);
        texture->uploader = &renderer;
        // The callback is stored in the texture it refers to, so it holds a plain reference; a
        // shared pointer here would make the texture own itself and never be freed. The colour is
        // copied because the parameter is gone by the time the callback runs.
        texture->finishUpload = [this, color, &waiting = *texture] {
            waiting.replaceHandle(renderer.createTexture(test::solidImage(4, 4, color).pixels.data(), 4, 4));
        };
        return texture;
    };
    const auto red = uploadedWhenDrawn(kRed);
    const auto green = uploadedWhenDrawn(kGreen);
    const gfx::Vertex corners[] = {{{10, 0}, gfx::kWhite, {0, 0}},
                                   {{20, 0}, gfx::kWhite, {1, 0}},
                                   {{20, 10}, gfx::kWhite, {1, 1}},
                                   {{10, 10}, gfx::kWhite, {0, 1}}};
    // One texture is first drawn as a picture and the other as geometry, so both ways of drawing
    // have to finish the upload before they use the handle.
    const auto pixels = render({5, 15}, [&](gfx::Renderer& r) {
        r.drawTexture(red.get(), kWholeTexture, {0, 0, 10, 10});
        r.drawGeometry(green.get(), corners, gfx::kQuadIndices);
    });
    EXPECT_EQ(pixels, (std::vector{kRed, kGreen}));
}

TEST_F(SdlRendering, ABatchThatOverflowsLosesNoQuad) {
    const auto red = upload(kRed);
    constexpr int kColumns = 100;
    constexpr int kQuads = 5000;
    const gfx::ImageData image = canvas.render([&](gfx::Renderer& r) {
        // The quads tile 100 columns by 50 rows of 4 by 4 cells without overlapping, so a lost
        // quad leaves its own cell unpainted. Quad 250, for example, lands in column 50 and row 2,
        // at (200, 8), and is probed in its middle at (202, 10).
        for (int i = 0; i < kQuads; ++i) {
            r.drawTexture(red.get(), kWholeTexture, gfx::toRectF({i % kColumns * 4, i / kColumns * 4, 4, 4}));
        }
    });
    for (int i = 0; i < kQuads; ++i) ASSERT_EQ(pixelAt(image, i % kColumns * 4 + 2, i / kColumns * 4 + 2), kRed) << i;
}

TEST_F(SdlRendering, ClipsNestAndApplyOnlyToLaterDrawing) {
    const auto red = upload(kRed);
    const auto pixels = render({5, 15, 25, 35, 45}, [&](gfx::Renderer& r) {
        r.drawTexture(red.get(), kWholeTexture, {0, 0, 10, 10});
        r.pushClip({10, 0, 20, 10});
        // Clips intersect: columns 10 to 30 and 20 to 120 leave 20 to 30, so the fill over the
        // whole canvas turns column 25 green and leaves 15 and 35 black.
        r.pushClip({20, 0, 100, 10});
        r.fillRect({0, 0, 800, 600}, {0, 1, 0, 1});
        // This clip does not meet the one in force, so nothing remains of it. An empty clip must
        // stop all drawing and not be taken for the absence of a clip, for fills and textures
        // alike.
        r.pushClip({200, 200, 10, 10});
        r.fillRect({0, 0, 800, 600}, gfx::kWhite);
        r.drawTexture(red.get(), kWholeTexture, {0, 0, 800, 600});
        // One pop more than there were pushes: the extra one must do nothing, and the blue fill
        // after it must be free of any clip.
        for (int i = 0; i < 4; ++i) r.popClip();
        r.fillRect({40, 0, 10, 10}, {0, 0, 1, 1});
    });
    EXPECT_EQ(pixels, (std::vector{kRed, kOpaqueBlack, kGreen, kOpaqueBlack, kBlue}));
}

TEST_F(SdlRendering, EveryWayOfDrawingBlendsAlikeAndARefusedModeIsReportedOnce) {
    // Half-transparent (200, 100, 0) over (100, 100, 100). The software renderer cannot subtract.
    const std::pair<BlendMode, Rgba> cases[] = {
        {BlendMode::Normal, {150, 100, 50}},   {BlendMode::Additive, {200, 150, 100}},
        {BlendMode::Multiply, {128, 89, 50}},  {BlendMode::Opaque, {200, 100, 0}},
        {BlendMode::Subtract, {150, 100, 50}}, {static_cast<BlendMode>(9), {150, 100, 50}},
        {BlendMode::Subtract, {150, 100, 50}},
    };
    // In the red channel Normal takes half of each, 100 + 50 = 150. Additive keeps the whole
    // backdrop, 100 + 100 = 200. Multiply adds 100 * 200 / 255 = 78 to the uncovered half of the
    // backdrop, 50, which makes 128. The modes that are refused are expected to come out as
    // Normal.
    const auto texture = upload({200, 100, 0, 128});
    const gfx::Color color{200 / 255.0F, 100 / 255.0F, 0, 128 / 255.0F};
    const gfx::Vertex corners[] = {{{20, 0}, color}, {{30, 0}, color}, {{30, 10}, color}, {{20, 10}, color}};

    // The capture spans all cases because the report is counted across frames: three cases are
    // refused, each drawn in three ways, and still just two lines may appear.
    testing::internal::CaptureStderr();
    for (const auto& entry : cases) {
        const BlendMode blend = entry.first;
        // Each case is a frame of its own, with the fill, the texture and the untextured geometry
        // side by side over the same grey, so one expected colour serves all three columns.
        for (Rgba pixel : render({5, 15, 25}, [&](gfx::Renderer& r) {
                 r.fillRect({0, 0, 30, 10}, {100 / 255.0F, 100 / 255.0F, 100 / 255.0F, 1});
                 r.fillRect({0, 0, 10, 10}, color, blend);
                 r.drawTexture(texture.get(), kWholeTexture, {10, 0, 10, 10}, gfx::kWhite, blend);
                 r.drawGeometry(nullptr, corners, gfx::kQuadIndices, blend);
             })) {
            // The table leaves alpha out, so it is cleared here to keep it from counting in the
            // distance.
            pixel[3] = 0;
            EXPECT_LE(test::colorDistance(pixel, entry.second), 2)
                << static_cast<int>(blend) << " gave " << testing::PrintToString(pixel);
        }
    }
    // One line for fills and one for textures.
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::AllOf(testing::StartsWith("[gfx] blend mode 0x"), testing::Contains('\n').Times(2)));
}

TEST_F(SdlRendering, AFadedFillOnAFreshFrameGivesWhatBlendingOverBlackGives) {
    // Onto the fresh frame a faded fill is written as a plain one; after a black fill SDL blends it. Each channel is
    // rounded to a byte and premultiplied with truncation, so values near the halves and the ends are the cases.
    const gfx::Color colors[] = {{0.0784314F, 0.0392157F, 0.0980392F, 0.509804F},
                                 {1, 1, 1, 0.5F},
                                 {0.5F, 0.502F, 0.498F, 0.998F},
                                 {0.3F, 0.7F, 0.9F, 0.0019F},
                                 {1, 0, 0.25F, 0},
                                 {1.5F, -0.5F, 0.6F, 0.75F}};
    // An alpha of 0.998 is 254.49 of 255 and rounds to 254, while 0.0019 is 0.48 and rounds to 0.
    // The last colour has channels outside 0 to 1, which both routes must bring into range alike.
    for (const gfx::Color& color : colors) {
        const auto fresh = render({5, 50}, [&](gfx::Renderer& r) { r.fillRect({0, 0, 40, 10}, color); });
        const auto blended = render({5, 50}, [&](gfx::Renderer& r) {
            // The black reaches x = 60, past the end of the faded fill at 40, so column 50 is
            // black in both frames and shows that the fill did not spread.
            r.fillRect({0, 0, 60, 10}, {0, 0, 0, 1});
            r.fillRect({0, 0, 40, 10}, color);
        });
        EXPECT_EQ(fresh, blended) << color.r << " " << color.g << " " << color.b << " " << color.a;
        EXPECT_EQ(fresh[1], kOpaqueBlack);
    }
    // Anything drawn first, even still waiting in a batch, makes the next fill blend over it.
    const auto red = upload(kRed);
    const auto pixels = render({5}, [&](gfx::Renderer& r) {
        r.drawTexture(red.get(), kWholeTexture, {0, 0, 10, 10});
        // Half blue over red keeps 127 of the red. If the frame still counted as fresh here, the
        // fill would be written as plain dark blue and the red would be lost.
        r.fillRect({0, 0, 10, 10}, {0, 0, 1, 0.5F});
    });
    EXPECT_LE(test::colorDistance(pixels[0], {127, 0, 128, 255}), 2) << testing::PrintToString(pixels[0]);
}

TEST_F(SdlRendering, AWholePictureDrawsAsTheSameQuadHandedToSdlAsGeometry) {
    // Noise, half of it translucent, so that every texel and every rounding of a scaled copy shows.
    const gfx::ImageData noise = test::paintImage(7, 5, [](int x, int y) {
        const auto v = static_cast<std::uint8_t>((x * 37 + y * 91) * 53);
        return Rgba{v, static_cast<std::uint8_t>(v * 3), static_cast<std::uint8_t>(v ^ 0x5A),
                    static_cast<std::uint8_t>((x + y) % 2 ? 255 : v)};
    });
    auto texture = test::fakeTexture(7, 5);
    texture->handle = renderer.createTexture(noise.pixels.data(), 7, 5);
    texture->uploader = &renderer;
    const auto red = upload(kRed);
    struct Case {
        gfx::RectF place;
        gfx::Color tint;
        BlendMode blend;
    };
    // The places are partly fractional and scaled, and one begins left of the canvas, because
    // rounding and cutting off at the edge are where a copy and a quad could part.
    const Case cases[] = {
        {{3, 2, 7, 5}, gfx::kWhite, BlendMode::Normal},
        {{10.4F, 3.6F, 14.3F, 9.9F}, {0.5F, 0.8F, 0.2F, 0.7F}, BlendMode::Normal},
        {{30.5F, 0.5F, 3.2F, 2.1F}, {1, 1, 1, 0.3F}, BlendMode::Additive},
        {{40, 1, 21, 15}, {0.1F, 0.9F, 1, 1}, BlendMode::Multiply},
        {{-3.7F, 20.2F, 11, 6}, gfx::kWhite, BlendMode::Opaque},
    };
    const auto draw = [&](gfx::Renderer& r, gfx::RectF place, const gfx::Color& tint, BlendMode blend,
                          bool asGeometry) {
        // The two branches must describe the same picture: no turn, no flip and the whole texture.
        // Any difference between their arguments would show up as a difference in pixels.
        if (!asGeometry) return r.drawTexture(texture.get(), kWholeTexture, place, tint, blend);
        const gfx::Quad quad = gfx::buildTexturedQuad(kWholeTexture, place, 7, 5, tint, 0, {}, false, false);
        r.drawGeometry(texture.get(), quad, gfx::kQuadIndices, blend);
    };
    const auto drawAll = [&](gfx::Renderer& r, bool asGeometry) {
        // An opaque backdrop of three unequal channels gives every blend mode something to act on.
        r.fillRect({0, 0, 80, 60}, {0.4F, 0.3F, 0.2F, 1});
        for (const Case& c : cases) {
            // The tint and the picture change in turns, so that what was set for one is never kept for the other,
            // and geometry of another tint comes between two copies of one tint.
            r.drawTexture(red.get(), kWholeTexture, {c.place.x, c.place.y + 8, 3, 3}, c.tint, c.blend);
            draw(r, c.place, c.tint, c.blend, asGeometry);
            // This one is geometry in both runs; it is there to disturb the state between the two
            // copies and not to be compared by route.
            draw(r, {c.place.x + 2, c.place.y + 20, 7, 5}, {0.2F, 0.2F, 0.9F, 0.6F}, c.blend, true);
            draw(r, {c.place.x + 1, c.place.y + 34, c.place.w, c.place.h}, c.tint, c.blend, asGeometry);
        }
    };
    const gfx::ImageData copied = canvas.render([&](gfx::Renderer& r) { drawAll(r, false); });
    const gfx::ImageData asGeometry = canvas.render([&](gfx::Renderer& r) { drawAll(r, true); });
    EXPECT_EQ(copied.pixels, asGeometry.pixels);
    // Two empty frames would also be equal, so this shows that something was drawn: (12, 6) lies
    // in the second picture, which starts at (10.4, 3.6), and (2, 38) on the bare backdrop.
    EXPECT_NE(pixelAt(copied, 12, 6), pixelAt(copied, 2, 38));
}

TEST_F(SdlRendering, AnOpaquePictureStillBlendsWhenFadedOrOnceChanged) {
    const Rgba grey{100, 100, 100, 255};
    const gfx::Color greyColor{100 / 255.0F, 100 / 255.0F, 100 / 255.0F, 1};
    const auto red = upload(kRed);
    const auto changed = upload(kRed);
    const gfx::ImageData clear = test::paintImage(2, 4, [](int, int) { return Rgba{0, 0, 0, 0}; });
    // The texture was opaque when it was made, and this update ends that: columns 2 and 3 become
    // clear. If the renderer went on treating it as opaque, column 13 would show black and not the
    // grey behind.
    ASSERT_TRUE(renderer.updateTexture(changed->handle, 2, 0, 2, 4, clear.pixels.data(), 2 * gfx::kBytesPerPixel));

    auto pixels = render({1, 6, 11, 13}, [&](gfx::Renderer& r) {
        r.fillRect({0, 0, 20, 10}, greyColor);
        r.drawTexture(red.get(), kWholeTexture, {0, 0, 4, 4});
        r.drawTexture(red.get(), kWholeTexture, {4, 0, 4, 4}, {1, 1, 1, 128 / 255.0F});
        r.drawTexture(changed.get(), kWholeTexture, {10, 0, 4, 4});
    });
    for (Rgba& pixel : pixels) pixel[3] = 255;
    // The faded picture gives 255 * 128 / 255 = 128 of red plus 100 * 127 / 255 = 50 of the grey,
    // 178 in all; the other channels keep just the 50.
    const Rgba expected[] = {kRed, {178, 50, 50, 255}, kRed, grey};
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        EXPECT_LE(test::colorDistance(pixels[i], expected[i]), 2) << i << " gave " << testing::PrintToString(pixels[i]);
    }
}

TEST_F(SdlRendering, OneClearPixelAnywhereKeepsAPictureBlending) {
    // Wide enough that the pixel lies in a block of the opacity check, and not at its start.
    constexpr int kSide = 40;
    const gfx::ImageData image = test::paintImage(kSide, kSide, [](int x, int y) {
        // The clear texel is blue, a colour found nowhere else in the scene. Copied without
        // blending it would show as blue, and blended it lets the green through.
        return x == 29 && y == 21 ? Rgba{0, 0, 255, 0} : kRed;
    });
    auto texture = test::fakeTexture(kSide, kSide);
    texture->handle = renderer.createTexture(image.pixels.data(), kSide, kSide);
    texture->uploader = &renderer;
    const gfx::ImageData shot = canvas.render([&](gfx::Renderer& r) {
        r.fillRect({0, 0, kSide, kSide}, {0, 1, 0, 1});
        r.drawTexture(texture.get(), kWholeTexture, {0, 0, kSide, kSide});
    });
    EXPECT_EQ(pixelAt(shot, 29, 21), kGreen);
    EXPECT_EQ(pixelAt(shot, 28, 21), kRed);
}

TEST_F(SdlRendering, PendingGeometrySurvivesItsTextureAndADeviceReset) {
    const gfx::Color blue{0, 0, 1, 1};
    const gfx::Vertex corners[] = {{{10, 0}, blue}, {{20, 0}, blue}, {{20, 10}, blue}, {{10, 10}, blue}};
    const auto pixels = render({5, 15}, [&](gfx::Renderer& r) {
        // The temporary pointer is the texture's only owner here and dies at the end of this
        // statement, while the quad may still be waiting in a batch. The red must appear all the
        // same.
        r.drawTexture(upload(kRed).get(), kWholeTexture, {0, 0, 10, 10});
        // The reset comes in the middle of the frame: what was drawn before it must not be lost,
        // and drawing must go on after it.
        renderer.resetDeviceObjects();
        r.drawGeometry(nullptr, corners, gfx::kQuadIndices);
    });
    EXPECT_EQ(pixels, (std::vector{kRed, kBlue}));
}

TEST_F(SdlRendering, UpdatesPartOfATextureFromPaddedRows) {
    const auto texture = upload(kRed);
    const gfx::ImageData rows = test::paintImage(8, 4, [](int x, int) { return x < 2 ? kGreen : kBlue; });
    // Each source row is 8 texels long but only the first 2 are wanted, so the stride is that of
    // the full row and not of the updated width.
    ASSERT_TRUE(renderer.updateTexture(texture->handle, 2, 0, 2, 4, rows.pixels.data(), 8 * gfx::kBytesPerPixel));
    const gfx::ImageData image = canvas.render([&](gfx::Renderer& r) {
        r.drawTexture(texture.get(), kWholeTexture, {0, 0, 4, 4});
    });
    EXPECT_EQ(pixelAt(image, 1, 1), kRed);
    // Probed in the second row on purpose: with the stride ignored, row 1 would be read from
    // texels 2 and 3 of row 0, which are blue, while row 0 would still look right.
    EXPECT_EQ(pixelAt(image, 2, 1), kGreen);
}

TEST_F(SdlRendering, DrawsWhatShowsOfAnEnormousOrDistantPicture) {
    const auto texture = upload(kRed);
    const gfx::ImageData rightHalf = test::solidImage(2, 4, kGreen);
    // Red on the left and green on the right tell which end of a stretched picture shows. One that
    // starts at 100 and is 9,000,000 wide is still in its red half at column 700; one that ends at
    // 100 shows its green end at column 50.
    ASSERT_TRUE(renderer.updateTexture(texture->handle, 2, 0, 2, 4, rightHalf.pixels.data(), 2 * gfx::kBytesPerPixel));
    const std::pair<gfx::RectF, std::vector<Rgba>> cases[] = {
        {{100, -4e6F, 9e6F, 9e6F}, {kOpaqueBlack, kRed}},
        {{-9e6F, -4e6F, 9e6F + 100, 9e6F}, {kGreen, kOpaqueBlack}},
        {{100, 0, 3e38F, 3e38F}, {kOpaqueBlack, kRed}},
        {{2147483648.0F, 0, 1000, 10}, {kOpaqueBlack, kOpaqueBlack}},
        {{0, 0, INFINITY, NAN}, {kOpaqueBlack, kOpaqueBlack}},
        // Mirrored by a negative size, as damaged sheets give them.
        {{9e6F + 100, 4e6F, -9e6F, -9e6F}, {kOpaqueBlack, kGreen}},
        {{750, 0, -65536, 10}, {kRed, kRed}},
    };
    // The places go past what whole-number coordinates can hold: 2147483648 is one more than the
    // largest 32-bit int. A size that is infinite or not a number must draw nothing.
    for (const auto& entry : cases) {
        const gfx::RectF& area = entry.first;
        const auto draw = [&](gfx::Renderer& r) { r.drawTexture(texture.get(), kWholeTexture, area); };
        EXPECT_EQ(render({50, 700}, draw), entry.second) << area.x << " " << area.w;
    }
}

/// A picture of noise in square blocks of `block` texels, and where it is drawn.
struct NoisePicture {
    int width;
    int height;
    int block;
    gfx::RectF destination;
    bool flipX = false;

    Rgba texel(int x, int y) const {
        // Dividing by the block size gives all texels of a block the same column and row, and so
        // the same colour. The unsigned arithmetic wraps the same way everywhere, so the noise
        // does not vary between systems.
        const auto column = static_cast<std::uint32_t>(x / block);
        const auto row = static_cast<std::uint32_t>(y / block);
        std::uint32_t seed = column * 73856093U ^ row * 19349663U;
        seed = (seed ^ (seed >> 13)) * 0x5bd1e995U;
        seed ^= seed >> 15;
        return {static_cast<int>(seed & 255), static_cast<int>((seed >> 8) & 255), static_cast<int>((seed >> 16) & 255),
                255};
    }

    /// The colour that the pixel must have, or none where filtering may mix neighbouring blocks in.
    std::optional<Rgba> expectedAt(int x, int y) const {
        const float scaleX = destination.w / static_cast<float>(width);
        const float scaleY = destination.h / static_cast<float>(height);
        const auto texelAt = [](float position, float start, float scale) {
            // Rounded down and not merely cast, because a pixel before the picture's start gives a
            // negative position: -0.5 must become texel -1, where a cast would make it 0, inside
            // the picture.
            return static_cast<int>(std::floor((position - start) / scale));
        };
        // Every texel that a filter may take for the pixel, with a texel to spare on each side.
        const int left = texelAt(static_cast<float>(x), destination.x, scaleX) - 1;
        const int right = texelAt(static_cast<float>(x) + 1, destination.x, scaleX) + 1;
        const int top = texelAt(static_cast<float>(y), destination.y, scaleY) - 1;
        const int bottom = texelAt(static_cast<float>(y) + 1, destination.y, scaleY) + 1;
        // Blocks of one texel are used only for pictures drawn at their own size, where each pixel
        // is exactly one texel. Adding 1 to left and top takes the spare texel off again, and
        // outside the picture the canvas stays black.
        if (block == 1) {
            if (left + 1 < 0 || left + 1 >= width || top + 1 < 0 || top + 1 >= height) return kOpaqueBlack;
            return texel(flipX ? width - 1 - (left + 1) : left + 1, top + 1);
        }
        // Close to the picture's edge a filter might reach past it, so no colour is promised
        // there.
        if (left < 0 || right >= width || top < 0 || bottom >= height) return std::nullopt;
        const auto column = [&](int texelX) { return (flipX ? width - 1 - texelX : texelX) / block; };
        // If both ends of the range fall in one block, all texels between share a colour and no
        // filter can change it. With blocks of 4, drawn twice as large from x = -1500, pixel 0
        // spans texels 749 to 751, all in block 187; pixel 2 spans 750 to 752, which touches block
        // 188, and is left out.
        if (column(left) != column(right) || top / block != bottom / block) return std::nullopt;
        return texel(flipX ? width - 1 - left : left, top);
    }
};

TEST_F(SdlRendering, APictureFarBeyondTheCanvasShowsItsOwnPixels) {
    // Opaque, so that the software renderer copies them, which it does exactly only for rectangles.
    const NoisePicture cases[] = {
        {2600, 64, 1, {0, 0, 2600, 64}},
        {4096, 64, 1, {-1700, 100, 4096, 64}},
        {64, 2048, 1, {100, -1300, 64, 2048}},
        {4096, 2048, 1, {-1500, -700, 4096, 2048}},
        {4096, 2048, 1, {-3500, -1600, 4096, 2048}},
        {2100, 2100, 1, {-3, -1700, 2100, 2100}},
        {4096, 2048, 1, {-1500, -700, 4096, 2048}, true},
        {2048, 1024, 4, {-1500, -700, 4096, 2048}},
        {4096, 2048, 8, {-1700, -900, 2048, 1024}},
        {2600, 2000, 4, {-2000, -1000, 3900, 3000}},
        {800, 600, 8, {-1700, -1000, 2400, 1800}, true},
    };
    for (const NoisePicture& picture : cases) {
        // The picture is painted by the same function that the expectation reads, so the two
        // cannot drift apart.
        const gfx::ImageData file =
            test::paintImage(picture.width, picture.height, [&](int x, int y) { return picture.texel(x, y); });
        auto texture = test::fakeTexture(picture.width, picture.height);
        texture->handle = renderer.createTexture(file.pixels.data(), picture.width, picture.height);
        texture->uploader = &renderer;
        const gfx::ImageData shot = canvas.render([&](gfx::Renderer& r) {
            r.drawTexture(texture.get(), kWholeTexture, picture.destination, gfx::kWhite, BlendMode::Normal, 0, {},
                          picture.flipX, false);
        });
        int wrong = 0;
        int checked = 0;
        for (int y = 0; y < gfx::kCanvasHeight; ++y) {
            for (int x = 0; x < gfx::kCanvasWidth; ++x) {
                const std::optional<Rgba> expected = picture.expectedAt(x, y);
                if (!expected) continue;
                ++checked;
                wrong += pixelAt(shot, x, y) != *expected ? 1 : 0;
            }
        }
        SCOPED_TRACE(testing::Message() << picture.width << "x" << picture.height << " at " << picture.destination.x
                                        << "," << picture.destination.y);
        // Pixels without a certain colour are skipped, so this count keeps a case from passing
        // because nearly everything was skipped.
        EXPECT_GT(checked, 10000);
        EXPECT_EQ(wrong, 0) << "of " << checked;
    }
}

TEST_F(SdlRendering, TellsWhereTheCanvasLiesInTheWindow) {
    canvas.window().resize(2000, 1200);
    // SDL tells of a new window size through an event, so the queue is read before the scale is
    // asked for.
    canvas.window().pollEvents();
    // The canvas of 800 by 600 would fit 2.5 times across and 2 times down, and the smaller
    // counts. It is then 1600 wide, and the 400 pixels left over are split into 200 on each side.
    EXPECT_EQ(renderer.outputScale(), 2);
    EXPECT_EQ(renderer.outputScaleXY(), (gfx::PointF{2, 2}));
    EXPECT_EQ(renderer.presentationOrigin(), (gfx::PointF{200, 0}));
}

}  // namespace
}  // namespace kestrel::platform
