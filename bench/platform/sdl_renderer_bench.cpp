#include <SDL3/SDL.h>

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

    std::vector<gfx::Vertex> vertices;
    std::vector<int> indices;
    for (int i = 0; i < kQuads; ++i) {
        for (const int index : gfx::kQuadIndices) indices.push_back(static_cast<int>(vertices.size()) + index);
        const gfx::Quad quad = gfx::buildTexturedQuad({}, placeOf(i), kSide, kSide, gfx::kWhite, 0, {}, false, false);
        vertices.insert(vertices.end(), quad.begin(), quad.end());
    }
    const Work straightToSdl = [&, sdl = canvas.window().sdlRenderer()] {
        SDL_RenderClear(sdl);
        SDL_RenderGeometry(sdl, reinterpret_cast<SDL_Texture*>(texture->handle),
                           reinterpret_cast<const SDL_Vertex*>(vertices.data()), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_RenderPresent(sdl);
    };

    compare("10,000 quads: SdlRenderer / SDL alone", throughRenderer, straightToSdl, 1.05);
    reportAmount("10,000 quads: allocations once warm", static_cast<double>(allocationsIn(throughRenderer)), 0,
                 "calls");
}

const Registration registration(measure);

}  // namespace
}  // namespace kestrel::bench
