#pragma once

#include <string_view>
#include <vector>

#include "bench/support/bench.h"
#include "support/gfx/null_renderer.h"
#include "support/platform/headless_canvas.h"
#include "support/ui/ui_fixture.h"

namespace kestrel::bench {

/// The engine's share is all of a frame but the renderer: `step`, and the drawing into nothing. SDL's is the scene's
/// draw calls as they are now, played back from a list.
inline void compareWithSdl(std::string_view name, test::UiFixture& scene, test::HeadlessCanvas& canvas,
                           const Work& step) {
    constexpr int kFrames = 30;
    constexpr double kMaxShare = 0.5;
    gfx::text::FontCache::install(&scene.fonts);
    const std::vector<test::DrawCall> calls = scene.draw();
    test::NullRenderer nowhere;
    const Work engine = [&] {
        for (int frame = 0; frame < kFrames; ++frame) {
            step();
            scene.manager.draw(nowhere);
        }
    };
    const Work sdl = [&] {
        for (int frame = 0; frame < kFrames; ++frame) {
            canvas.window().beginFrame();
            for (const test::DrawCall& call : calls) call.replay(canvas.renderer());
            canvas.window().present();
        }
    };
    compare(name, engine, sdl, kMaxShare);
}

}  // namespace kestrel::bench
