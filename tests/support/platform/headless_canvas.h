#pragma once

#include <functional>

#include "gfx/image.h"
#include "platform/sdl_renderer.h"
#include "platform/sdl_video.h"
#include "platform/window.h"

namespace kestrel::test {

/// The real renderer on a headless window, for tests of pixels and for benchmarks. Only one may live at a time, and it
/// must outlive its textures. Throws when SDL fails.
class HeadlessCanvas {
public:
    explicit HeadlessCanvas(double scale = 1);

    platform::Window& window() { return window_; }
    platform::SdlRenderer& renderer() { return renderer_; }

    /// Clears to black, runs `draw` and reads the whole window back, at its size in pixels.
    gfx::ImageData render(const std::function<void(gfx::Renderer&)>& draw);

private:
    platform::SdlVideo video_;
    platform::Window window_;
    platform::SdlRenderer renderer_;
};

}  // namespace kestrel::test
