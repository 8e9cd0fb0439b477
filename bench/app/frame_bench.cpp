/*
 * Compares a whole frame of the sample game's main menu with the bare SDL calls that draw the same
 * picture. The session first runs until the menu is on top. Its windows are then drawn once into a
 * recorder, and the recorded calls, turned into plain triangles, are replayed straight to the
 * window's SDL renderer as the yardstick. Both pictures are captured and compared before any
 * timing, so a ratio is reported only for equal output.
 */
#include <SDL3/SDL.h>

#include <bit>
#include <stdexcept>

#include "app/session.h"
#include "bench/support/bench.h"
#include "gfx/quad.h"
#include "gfx/texture.h"
#include "platform/window.h"
#include "support/app/sample_game.h"
#include "support/gfx/recording_renderer.h"
#include "ui/window_manager.h"

namespace kestrel::bench {
namespace {

using test::DrawCall;

/// What the windows draw, with every picture already turned into triangles.
std::vector<DrawCall> recordDrawing(ui::WindowManager& windows) {
    test::RecordingRenderer recorder;
    windows.draw(recorder);
    for (DrawCall& call : recorder.calls) {
        if (call.kind != DrawCall::Kind::kTexture) continue;
        // The quads are built here, outside the timed work, so that the yardstick does not pay for
        // them.
        const gfx::Quad quad =
            gfx::buildTexturedQuad(call.source, call.destination, call.texture->width, call.texture->height, call.color,
                                   call.rotation, call.pivot, call.flipX, call.flipY);
        call.vertices.assign(quad.begin(), quad.end());
        call.indices.assign(gfx::kQuadIndices.begin(), gfx::kQuadIndices.end());
    }
    // A member of a local is not moved implicitly on return; without the move the whole list would
    // be copied.
    return std::move(recorder.calls);
}

/// The blend modes are those that the last real frame left.
void replay(SDL_Renderer* sdl, const DrawCall& call) {
    // A call without a clip gets the whole canvas, so the clip of the call before it cannot
    // linger.
    const auto clip = std::bit_cast<SDL_Rect>(call.clip.value_or(gfx::kCanvasRect));
    SDL_SetRenderClipRect(sdl, &clip);
    if (call.kind == DrawCall::Kind::kFill) {
        const auto area = std::bit_cast<SDL_FRect>(call.destination);
        SDL_SetRenderDrawColorFloat(sdl, call.color.r, call.color.g, call.color.b, call.color.a);
        SDL_RenderFillRect(sdl, &area);
        return;
    }
    // SDL reads the vertices in place, so their type must keep the layout of SDL_Vertex. A null
    // texture draws plain coloured triangles.
    SDL_RenderGeometry(sdl, call.texture ? reinterpret_cast<SDL_Texture*>(call.texture->handle) : nullptr,
                       reinterpret_cast<const SDL_Vertex*>(call.vertices.data()),
                       static_cast<int>(call.vertices.size()), call.indices.data(),
                       static_cast<int>(call.indices.size()));
}

Bytes pixelsAfter(platform::Window& window, const Work& draw) {
    draw();
    gfx::ImageData image;
    if (!window.capture(image, true)) throw std::runtime_error(window.error());
    return std::move(image.pixels);
}

void measure() {
    constexpr int kFramesToSettle = 120;
    test::TestAssets game;
    for (const test::TestFile& file : test::sampleGameFiles()) game.write(file.name, file.content);
    app::Options options{.assets = game.tree().utf8(), .userDir = game.userFolder().utf8(), .headless = true};
    app::UserFolderHold hold;
    app::Session session(options, hold);
    if (session.setup()) throw std::runtime_error("the sample game did not start");
    for (int i = 0; i < kFramesToSettle; ++i) session.frame();

    ui::WindowManager& windows = session.context()->windows;
    if (windows.topModal()->scriptName != "ui/mainmenu.lua") throw std::runtime_error("the main menu is not on top");
    auto& window = dynamic_cast<platform::Window&>(session.input());
    const Work wholeFrame = [&] { session.frame(); };
    // The calls are recorded once, when the lambda is made, and point at textures of the session,
    // which must therefore outlive it.
    const Work drawingAlone = [&window, calls = recordDrawing(windows)] {
        window.beginFrame();
        for (const DrawCall& call : calls) replay(window.sdlRenderer(), call);
        SDL_SetRenderClipRect(window.sdlRenderer(), nullptr);
        window.present();
    };
    // The pixels must match exactly: a call lost in the replay would make the yardstick too cheap
    // and the frame look slow.
    if (pixelsAfter(window, wholeFrame) != pixelsAfter(window, drawingAlone)) {
        throw std::runtime_error("the yardstick draws another picture than the game");
    }
    compare("a frame of the sample's main menu / its drawing in SDL", wholeFrame, drawingAlone, 1.25);
}

const Registration registration(measure);

}  // namespace
}  // namespace kestrel::bench
