#include <SDL3/SDL.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "bench/support/bench.h"
#include "gfx/quad.h"
#include "support/gfx/images.h"
#include "support/platform/headless_canvas.h"

namespace kestrel::bench {
namespace {

constexpr int kQuads = 10'000;
/// Small, so that filling pixels hides little of the cost of a call.
constexpr int kSide = 8;

gfx::RectF placeOf(int quad) {
    constexpr int kColumns = gfx::kCanvasWidth / kSide;
    return gfx::toRectF({quad % kColumns * kSide, quad / kColumns * kSide % gfx::kCanvasHeight, kSide, kSide});
}

/// Quads as one list of triangles, the way SDL takes them.
struct Triangles {
    std::vector<gfx::Vertex> vertices;
    std::vector<int> indices;

    void add(const gfx::Quad& quad) {
        for (const int index : gfx::kQuadIndices) indices.push_back(static_cast<int>(vertices.size()) + index);
        vertices.insert(vertices.end(), quad.begin(), quad.end());
    }
};

/// One frame of `triangles` handed to SDL in one call, without the renderer.
Work straightToSdl(test::HeadlessCanvas& canvas, const gfx::Texture& texture, const Triangles& triangles) {
    return [&, sdl = canvas.window().sdlRenderer()] {
        SDL_RenderClear(sdl);
        SDL_RenderGeometry(sdl, reinterpret_cast<SDL_Texture*>(texture.handle),
                           reinterpret_cast<const SDL_Vertex*>(triangles.vertices.data()),
                           static_cast<int>(triangles.vertices.size()), triangles.indices.data(),
                           static_cast<int>(triangles.indices.size()));
        SDL_RenderPresent(sdl);
    };
}

void measure() {
    test::HeadlessCanvas canvas;
    platform::SdlRenderer& renderer = canvas.renderer();
    const auto texture = test::fakeTexture(kSide, kSide);
    texture->handle = renderer.createTexture(test::solidImage(kSide, kSide).pixels.data(), kSide, kSide);
    texture->uploader = &renderer;

    // Both sides are handed where the quads go, so that only the drawing is timed.
    std::vector<gfx::RectF> places;
    for (int i = 0; i < kQuads; ++i) places.push_back(placeOf(i));
    const Work throughRenderer = [&] {
        canvas.window().beginFrame();
        for (const gfx::RectF& place : places) {
            static_cast<gfx::Renderer&>(renderer).drawTexture(texture.get(), gfx::kWholeTexture, place);
        }
        canvas.window().present();
    };

    Triangles triangles;
    for (int i = 0; i < kQuads; ++i) {
        triangles.add(gfx::buildTexturedQuad({}, placeOf(i), kSide, kSide, gfx::kWhite, 0, {}, false, false));
    }

    compare("10,000 quads: SdlRenderer / SDL alone", throughRenderer, straightToSdl(canvas, *texture, triangles), 1.05);
    reportAmount("10,000 quads: allocations once warm", static_cast<double>(allocationsIn(throughRenderer)), 0,
                 "calls");
}

/// Four translucent beams of 60 by 420, turned as the second game's title turns its searchlights, partly off the
/// canvas: the renderer's own triangles against the same quads handed to SDL.
void measureTurnedPictures() {
    constexpr int kWidth = 60;
    constexpr int kHeight = 420;
    test::HeadlessCanvas canvas;
    platform::SdlRenderer& renderer = canvas.renderer();
    const gfx::ImageData beam = test::paintImage(kWidth, kHeight, [](int x, int y) {
        const int edge = std::min(x, kWidth - 1 - x);
        return test::Rgba{255, 240, 200, std::min(255, edge * 9 + y / 4)};
    });
    const auto texture = test::fakeTexture(kWidth, kHeight);
    texture->handle = renderer.createTexture(beam.pixels.data(), kWidth, kHeight);
    texture->uploader = &renderer;
    struct Beam {
        float footX;
        float footY;
        float degrees;
    };
    constexpr Beam kBeams[] = {{790, 560, 312.7F}, {800, 580, 300.1F}, {0, 445, 10.3F}, {0, 475, 47.9F}};

    const auto place = [](const Beam& b) {
        return gfx::RectF{b.footX - kWidth / 2.0F, b.footY - kHeight, kWidth, kHeight};
    };
    const Work throughRenderer = [&] {
        canvas.window().beginFrame();
        for (const Beam& b : kBeams) {
            static_cast<gfx::Renderer&>(renderer).drawTexture(texture.get(), gfx::kWholeTexture, place(b), gfx::kWhite,
                                                              gfx::BlendMode::Normal, b.degrees,
                                                              {kWidth / 2.0F, kHeight});
        }
        canvas.window().present();
    };
    Triangles triangles;
    for (const Beam& b : kBeams) {
        triangles.add(gfx::buildTexturedQuad({}, place(b), kWidth, kHeight, gfx::kWhite, b.degrees,
                                             {kWidth / 2.0F, kHeight}, false, false));
    }
    compare("four turned beams: SdlRenderer / SDL alone", throughRenderer, straightToSdl(canvas, *texture, triangles));
}

/// The sides of a panel's frame from a damaged sheet that gives its side pieces a height of -65536, as the panel tiles
/// them, once a pixel, each mirrored far up beyond the canvas: against pictures of the size that shows of each, which
/// is what the renderer is to hand SDL of them.
void measureVastPictures() {
    constexpr int kSheet = 48;
    constexpr int kTop = 80;
    constexpr int kBottom = 520;
    constexpr gfx::RectF kSidePiece{0, 16, 12, 16};
    test::HeadlessCanvas canvas;
    platform::SdlRenderer& renderer = canvas.renderer();
    const gfx::ImageData sheet = test::paintImage(kSheet, kSheet, [](int x, int y) {
        return test::Rgba{x * 5, y * 5, 128, 200};
    });
    const auto texture = test::fakeTexture(kSheet, kSheet);
    texture->handle = renderer.createTexture(sheet.pixels.data(), kSheet, kSheet);
    texture->uploader = &renderer;
    const auto tiles = [&](const std::function<gfx::RectF(int y)>& place) {
        return [&, place] {
            canvas.window().beginFrame();
            renderer.pushClip({0, kTop, gfx::kCanvasWidth, kBottom - kTop});
            for (int y = kTop; y < kBottom; y += 4)
                static_cast<gfx::Renderer&>(renderer).drawTexture(texture.get(), kSidePiece, place(y));
            renderer.popClip();
            canvas.window().present();
        };
    };
    const Work vast = tiles([](int y) { return gfx::RectF{200, static_cast<float>(y), 12, -65536}; });
    const Work shown = tiles([](int y) { return gfx::RectF{200, kTop, 12, static_cast<float>(y - kTop)}; });
    compare("a damaged frame's vast sides / what shows of them", vast, shown, 3);
}

const Registration registration([] {
    measure();
    measureTurnedPictures();
    measureVastPictures();
});

}  // namespace
}  // namespace kestrel::bench
