/*
 * Checks that the software triangles give, bit for bit, what SDL's software renderer gives for the
 * same input. Seeded noise supplies texels and backgrounds, geometry comes from turned pictures or
 * random triangles, and a reference frame draws it through SDL for a comparison without tolerance.
 * A predicate decides which geometry may be drawn this way, so whatever is compared directly must
 * pass it first, and a list of near misses must fail it. The last test goes through the whole
 * renderer and repeats its calls on SDL directly.
 */
#include "platform/software_triangles.h"

#include <SDL3/SDL.h>
#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gfx/quad.h"
#include "support/gfx/images.h"
#include "support/platform/headless_canvas.h"

namespace kestrel::platform {
namespace {

using gfx::Vertex;

constexpr int kWidth = gfx::kCanvasWidth;
constexpr int kHeight = gfx::kCanvasHeight;

/// A small generator of its own, so that the cases stay the same on every system.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    std::uint32_t next() {
        state_ = state_ * 1664525U + 1013904223U;
        // The lowest bits of such a generator repeat after a few steps, and callers take
        // remainders by 2 and 3, so the low byte is dropped. The state itself wraps at 32 bits,
        // which unsigned arithmetic defines.
        return state_ >> 8;
    }
    float between(float low, float high) {
        // The remainder runs from 0 to 1000000, so both ends of the range can come up.
        return low + (high - low) * static_cast<float>(next() % 1000001U) / 1000000.0F;
    }

private:
    std::uint32_t state_;
};

/// Texels as the software renderer keeps them (0xAARRGGBB): noise in which every texel differs from its neighbours,
/// a third of it clear, a third opaque, the rest in between, unless all of it is opaque.
std::vector<std::uint32_t> noiseTexels(int width, int height, std::uint32_t seed, bool opaque) {
    Dice dice(seed);
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::uint32_t& texel : texels) {
        // Clear texels keep random colour bits too, so a filter that lets the colour of a clear
        // texel through gives a visibly different result.
        texel = dice.next() & 0x00FFFFFFU;
        const std::uint32_t kind = opaque ? 1 : dice.next() % 3;
        const std::uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : dice.next() % 256;
        texel |= alpha << 24;
    }
    return texels;
}

/// Corners of the picture turned about the middle of its foot, as the title screens turn their searchlights.
std::vector<Vertex> turnedPicture(float footX, float footY, int width, int height, float degrees) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // The foot is the middle of the lower edge, and the pivot is measured from the rectangle's own
    // corner. A 60 by 420 picture with its foot at (790, 560) lies at (760, 140) and turns about
    // (30, 420) within itself.
    const gfx::Quad quad = gfx::buildTexturedQuad(gfx::kWholeTexture, {footX - w / 2, footY - h, w, h}, width, height,
                                                  gfx::kWhite, degrees, {w / 2, h}, false, false);
    return {quad.begin(), quad.end()};
}

struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

Geometry quadsOf(const std::vector<std::vector<Vertex>>& quads) {
    Geometry geometry;
    for (const std::vector<Vertex>& quad : quads) {
        // Taken before the corners are added: the second quad starts at 4, so its index 0 becomes
        // 4.
        const int first = static_cast<int>(geometry.vertices.size());
        geometry.vertices.insert(geometry.vertices.end(), quad.begin(), quad.end());
        for (const int index : gfx::kQuadIndices) geometry.indices.push_back(first + index);
    }
    return geometry;
}

/// Random triangles of every size and both windings, partly off the frame, with texture coordinates anywhere in the
/// texture and on and beside its texel edges.
Geometry randomTriangles(int count, int textureWidth, int textureHeight, std::uint32_t seed) {
    Dice dice(seed);
    Geometry geometry;
    const auto coordinate = [&](int size) {
        // Half of the values lie anywhere and half exactly on a texel edge. The remainder by size
        // + 1 takes in both outer edges, 0 and size.
        float value = dice.next() % 2 ? dice.between(0, 1)
                                      : static_cast<float>(dice.next() % static_cast<std::uint32_t>(size + 1)) /
                                            static_cast<float>(size);
        // Odd steps go up and even ones down, so 1 or 3 steps end one float above the start, and
        // 0, 2 or 4 end back on it.
        for (std::uint32_t step = dice.next() % 5; step > 0; --step) {
            value = std::nextafter(value, step % 2 ? 2.0F : -1.0F);
        }
        // A step up from 1 leaves the texture, and coordinates beyond it are refused by the
        // predicate.
        return std::clamp(value, 0.0F, 1.0F);
    };
    const std::vector<int> triangle{0, 1, 2};
    // Counts accepted triangles only. A refused one is thrown again, so a change to the predicate
    // also changes which triangles follow it for the same seed.
    while (std::ssize(geometry.indices) < 3 * count) {
        // A quarter of the triangles are tiny, where rounding decides whether a pixel is covered
        // at all; the rest are split evenly between medium and large.
        const float spread = dice.next() % 4 == 0 ? 3 : dice.next() % 2 ? 40 : 200;
        // The braces matter: a braced list is evaluated from left to right, so the throws fall in
        // the same order on every system. Arguments in parentheses would not promise that.
        const gfx::PointF centre{dice.between(-200, kWidth + 200), dice.between(-200, kHeight + 200)};
        std::vector<Vertex> corners;
        for (int corner = 0; corner < 3; ++corner) {
            corners.push_back({{centre.x + dice.between(-spread, spread), centre.y + dice.between(-spread, spread)},
                               gfx::kWhite,
                               {coordinate(textureWidth), coordinate(textureHeight)}});
        }
        // Those that SDL must draw itself, such as a triangle whose texels all lie on the texture's far edge, are
        // left out.
        if (!drawsAsSoftwareTriangles(corners, triangle, textureWidth, textureHeight)) continue;
        for (const Vertex& corner : corners) {
            geometry.indices.push_back(static_cast<int>(geometry.vertices.size()));
            geometry.vertices.push_back(corner);
        }
    }
    return geometry;
}

/// SDL's software renderer drawing into a frame of its own.
class SdlFrame {
public:
    SdlFrame()
        : surface_(SDL_CreateSurface(kWidth, kHeight, SDL_PIXELFORMAT_XRGB8888)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}
    ~SdlFrame() {
        // The renderer draws into the surface, so it has to go first.
        SDL_DestroyRenderer(renderer_);
        SDL_DestroySurface(surface_);
    }
    SdlFrame(const SdlFrame&) = delete;
    SdlFrame& operator=(const SdlFrame&) = delete;

    bool ready() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }

    SDL_Texture* upload(const std::vector<std::uint32_t>& texels, int width, int height, SDL_BlendMode blend) {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        // The last argument is the length of a row in bytes, four for each texel.
        SDL_UpdateTexture(texture, nullptr, texels.data(), width * 4);
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetTextureScaleMode(texture, SDL_SCALEMODE_LINEAR);
        return texture;
    }

    void drawGeometry(SDL_Texture* texture, const Geometry& geometry) {
        // The cast holds only while a vertex is laid out as SDL's is: position, four floats of
        // colour, then the texture coordinate.
        SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(geometry.vertices.data()),
                           static_cast<int>(geometry.vertices.size()), geometry.indices.data(),
                           static_cast<int>(geometry.indices.size()));
    }

    std::vector<std::uint32_t> pixels() {
        // SDL queues its drawing, so without this the surface could still lack the latest calls.
        SDL_FlushRenderer(renderer_);
        const auto* pixels = static_cast<const std::uint32_t*>(surface_->pixels);
        // Reads the surface as one run of pixels, which relies on rows that follow each other
        // without padding.
        return {pixels, pixels + static_cast<std::ptrdiff_t>(kWidth) * kHeight};
    }

    /// The frame after the geometry is drawn over `background`.
    std::vector<std::uint32_t> draw(const std::vector<std::uint32_t>& background,
                                    const std::vector<std::uint32_t>& texels, int width, int height,
                                    const Geometry& geometry, SDL_BlendMode blend, const SDL_Rect* clip) {
        // Written straight into the surface, behind the renderer's back. That works because an
        // earlier call has flushed its drawing by reading the pixels, so nothing queued can land
        // on the new background.
        std::memcpy(surface_->pixels, background.data(), background.size() * sizeof(std::uint32_t));
        SDL_Texture* texture = upload(texels, width, height, blend);
        SDL_SetRenderClipRect(renderer_, clip);
        drawGeometry(texture, geometry);
        // Read before the clip is lifted and the texture destroyed, since reading is what makes
        // the queued geometry reach the surface.
        std::vector<std::uint32_t> frame = pixels();
        SDL_SetRenderClipRect(renderer_, nullptr);
        SDL_DestroyTexture(texture);
        return frame;
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

struct Case {
    const char* name;
    int width;
    int height;
    Geometry geometry;
    bool opaque = false;
    // The whole canvas stands for no clip and is handed to SDL as a null rectangle.
    gfx::RectI clip = gfx::kCanvasRect;
};

TEST(SoftwareTriangles, DrawExactlyWhatSdlsSoftwareRendererDraws) {
    SdlFrame sdl;
    ASSERT_TRUE(sdl.ready()) << SDL_GetError();
    const std::vector<Case> cases = {
        {"searchlights", 60, 420,
         quadsOf({turnedPicture(790, 560, 60, 420, 312.7F), turnedPicture(800, 580, 60, 420, 300.1F),
                  turnedPicture(0, 445, 60, 420, 10.3F), turnedPicture(0, 475, 60, 420, 47.9F)})},
        {"turned all the way round", 37, 23,
         quadsOf({turnedPicture(400.3F, 300.6F, 37, 23, 0.5F), turnedPicture(100, 200, 37, 23, 89.99F),
                  turnedPicture(650.5F, 120.25F, 37, 23, 135), turnedPicture(300, 500, 37, 23, 225.4F),
                  turnedPicture(500, 450, 37, 23, 1e6F), turnedPicture(-5, -3, 37, 23, 33)})},
        {"random triangles", 60, 420, randomTriangles(400, 60, 420, 7)},
        {"random triangles of a wide texture", 1000, 3, randomTriangles(300, 1000, 3, 8)},
        {"opaque", 64, 64, randomTriangles(200, 64, 64, 9), true},
        {"clipped", 60, 420, randomTriangles(200, 60, 420, 10), false, {123, 77, 301, 250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The triangles may only be drawn after this check has accepted them. The random ones were
        // filtered by it already; for the turned pictures it is first asked here.
        ASSERT_TRUE(drawsAsSoftwareTriangles(c.geometry.vertices, c.geometry.indices, c.width, c.height));
        const std::vector<std::uint32_t> texels = noiseTexels(c.width, c.height, 3, c.opaque);
        std::vector<std::uint32_t> frame = noiseTexels(kWidth, kHeight, 4, true);
        const SDL_Rect clip{c.clip.x, c.clip.y, c.clip.w, c.clip.h};
        // SDL draws first, from a copy of the background, because the call after this one changes
        // the frame in place.
        const std::vector<std::uint32_t> expected =
            sdl.draw(frame, texels, c.width, c.height, c.geometry, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND,
                     c.clip == gfx::kCanvasRect ? nullptr : &clip);

        drawSoftwareTriangles({frame.data(), kWidth, kHeight, kWidth * 4}, c.clip,
                              {texels.data(), c.width, c.height, c.width * 4}, c.geometry.vertices, c.geometry.indices,
                              c.opaque ? TriangleBlend::kCopy : TriangleBlend::kBlend);
        int wrong = 0;
        int drawn = 0;
        // The frame has been drawn over by now, so the background is made again from the same
        // seed.
        const std::vector<std::uint32_t> before = noiseTexels(kWidth, kHeight, 4, true);
        for (std::size_t i = 0; i < frame.size(); ++i) {
            wrong += frame[i] != expected[i] ? 1 : 0;
            drawn += expected[i] != before[i] ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0) << "of " << drawn << " pixels drawn";
        // Equal frames prove little if neither drew anything, so SDL must have changed a fair
        // number of pixels.
        EXPECT_GT(drawn, 1000);
    }
}

TEST(SoftwareTriangles, LeaveToSdlWhatTheyCannotDrawAlike) {
    const std::vector<Vertex> turned = turnedPicture(400, 300, 10, 10, 30);
    // Works on a copy, so each refusal differs from the accepted quad in one respect and the
    // others do not see the change.
    const auto changed = [&](auto change) {
        std::vector<Vertex> vertices = turned;
        change(vertices);
        return vertices;
    };
    const std::vector<int> quad(gfx::kQuadIndices.begin(), gfx::kQuadIndices.end());
    struct Refusal {
        const char* name;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    // An index of 4 is one past the four corners, 0 to 3, and four indices leave a second triangle
    // with a single corner. Both must be refused before anything reads the corners through them.
    const Refusal refusals[] = {
        {"an upright quad", turnedPicture(400, 300, 10, 10, 0), quad},
        {"a quarter turn", turnedPicture(400, 300, 10, 10, 90), quad},
        {"a tinted corner", changed([](auto& v) { v[2].color.a = 0.5F; }), quad},
        {"a coordinate beyond the texture", changed([](auto& v) { v[1].texCoord.x = 1.01F; }), quad},
        {"all on the texture's far edge", changed([](auto& v) {
             for (Vertex& corner : v) corner.texCoord.x = 1;
         }),
         quad},
        {"a corner far away", changed([](auto& v) { v[3].position.y = 1e6F; }), quad},
        {"a triangle larger than a sprite", turnedPicture(400, 300, 300, 300, 30), quad},
        {"an index beyond the corners", turned, {0, 1, 4}},
        {"a triangle cut short", turned, {0, 1, 2, 0}},
    };
    // The unchanged quad has to be accepted, or the refusals below would say nothing about the
    // changes made to it.
    ASSERT_TRUE(drawsAsSoftwareTriangles(turned, quad, 10, 10));
    for (const Refusal& refusal : refusals) {
        EXPECT_FALSE(drawsAsSoftwareTriangles(refusal.vertices, refusal.indices, 10, 10)) << refusal.name;
    }
}

TEST(SoftwareTriangles, DivideBothHalvesBy255AsIntegersDo) {
    for (std::uint32_t a = 0; a < 256; ++a) {
        for (std::uint32_t b = 0; b < 256; ++b) {
            const std::uint32_t low = a * b;
            // Pairs a large low product with a small high one, so anything spilling from one half
            // into the other shows. For 200 and 100 the halves are 20000 and 55 * 155 = 8525,
            // which give 78 and 33. The largest product, 65025, still fits in 16 bits.
            const std::uint32_t high = (255 - a) * (255 - b);
            ASSERT_EQ(divideHalvesBy255(low | (high << 16)), (low / 255) | ((high / 255) << 16)) << a << " " << b;
        }
    }
}

TEST(SoftwareTriangles, TakeTheSdlRenderersTurnedPicturesInTheirOrder) {
    test::HeadlessCanvas canvas;
    SdlRenderer& renderer = canvas.renderer();
    const std::vector<std::uint32_t> texels = noiseTexels(60, 420, 5, false);
    // Uploads take red, green, blue and alpha bytes.
    std::vector<std::uint8_t> bytes;
    for (const std::uint32_t texel : texels) {
        // A texel holds alpha in its top byte, then red, green and blue, so the shifts reorder it
        // for the upload.
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(texel >> 16), static_cast<std::uint8_t>(texel >> 8),
                                   static_cast<std::uint8_t>(texel), static_cast<std::uint8_t>(texel >> 24)});
    }
    auto texture = test::fakeTexture(60, 420);
    texture->handle = renderer.createTexture(bytes.data(), 60, 420);
    texture->uploader = &renderer;
    const gfx::RectF place{700, 100, 60, 420};
    const gfx::RectF clipped{370, 100, 60, 420};
    const gfx::ImageData shot = canvas.render([&](gfx::Renderer& r) {
        r.fillRect({0, 0, 800, 600}, {0.2F, 0.4F, 0.6F, 1});
        r.drawTexture(texture.get(), gfx::kWholeTexture, place, gfx::kWhite, gfx::BlendMode::Normal, -33, {30, 420});
        // The half-transparent stripe crosses the first picture, which leans left over it. Were
        // the picture drawn after the stripe and not before, the pixels where they cross would
        // differ.
        r.fillRect({650, 0, 30, 600}, {1, 0, 0, 0.5F});
        r.pushClip({0, 0, 400, 600});
        r.drawTexture(texture.get(), gfx::kWholeTexture, clipped, gfx::kWhite, gfx::BlendMode::Normal, -20, {30, 420});
        r.popClip();
    });

    // The same calls, handed to SDL.
    SdlFrame sdl;
    ASSERT_TRUE(sdl.ready()) << SDL_GetError();
    SDL_Renderer* reference = sdl.renderer();
    SDL_Texture* picture = sdl.upload(texels, 60, 420, SDL_BLENDMODE_BLEND);
    const SDL_FRect whole{0, 0, 800, 600};
    const SDL_FRect stripe{650, 0, 30, 600};
    const SDL_Rect left{0, 0, 400, 600};
    // The foot of the first picture is the middle of the lower edge of its place: 700 + 30 and 100
    // + 420 give (730, 520). The second, at 370, has its foot at (400, 520), right on the edge of
    // the clip.
    const Geometry first = quadsOf({turnedPicture(730, 520, 60, 420, -33)});
    const Geometry second = quadsOf({turnedPicture(400, 520, 60, 420, -20)});
    // Drawing state stays set in SDL until it is changed, so the blend mode is named before each
    // fill and the clip is set only once the stripe is drawn, in the order of the scene above.
    SDL_SetRenderDrawBlendMode(reference, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColorFloat(reference, 0.2F, 0.4F, 0.6F, 1);
    SDL_RenderFillRect(reference, &whole);
    sdl.drawGeometry(picture, first);
    SDL_SetRenderDrawBlendMode(reference, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColorFloat(reference, 1, 0, 0, 0.5F);
    SDL_RenderFillRect(reference, &stripe);
    SDL_SetRenderClipRect(reference, &left);
    sdl.drawGeometry(picture, second);
    SDL_SetRenderClipRect(reference, nullptr);
    const std::vector<std::uint32_t> expected = sdl.pixels();
    SDL_DestroyTexture(picture);

    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t pixel = expected[static_cast<std::size_t>(y * kWidth + x)];
            // The reference surface has no alpha of its own, so the frame is expected to be opaque
            // throughout.
            const test::Rgba want{static_cast<int>(pixel >> 16 & 0xFFU), static_cast<int>(pixel >> 8 & 0xFFU),
                                  static_cast<int>(pixel & 0xFFU), 255};
            wrong += test::pixelAt(shot, x, y) != want ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
    // Both pictures show, the second cut off at the clip.
    const test::Rgba background = test::pixelAt(shot, 5, 5);
    int covered = 0;
    int beyondClip = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool drawn = test::pixelAt(shot, x, y) != background;
            covered += drawn ? 1 : 0;
            // Turned by 20 degrees, the foot reaches about 30 * cos 20 = 28 pixels to the right of
            // x = 400. Without the clip it would show in these columns, and nothing else in the
            // scene comes there.
            beyondClip += drawn && x >= 400 && x < 440 && y > 400 ? 1 : 0;
        }
    }
    EXPECT_GT(covered, 2 * 60 * 420 / 3);
    EXPECT_EQ(beyondClip, 0);
}

}  // namespace
}  // namespace kestrel::platform
