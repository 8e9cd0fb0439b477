/*
 * Puts a headless window and its renderer together, and turns a failed setup or capture into an
 * exception.
 */
#include "support/platform/headless_canvas.h"

#include <stdexcept>

namespace kestrel::test {
namespace {

// Called within the initialiser list, so a failed window throws before the renderer is built on
// it.
platform::Window& readyWindow(platform::Window& window) {
    if (!window.ready()) throw std::runtime_error("no headless window: " + window.error());
    return window;
}

}  // namespace

HeadlessCanvas::HeadlessCanvas(double scale)
    : video_(true), window_(video_, {.scale = scale, .headless = true}), renderer_(readyWindow(window_)) {}

gfx::ImageData HeadlessCanvas::render(const std::function<void(gfx::Renderer&)>& draw) {
    window_.beginFrame();
    draw(renderer_);
    gfx::ImageData image;
    // Captured before `present`, after which SDL does not promise to keep the drawn pixels.
    if (!window_.captureWindow(image)) throw std::runtime_error("capture failed: " + window_.error());
    window_.present();
    return image;
}

}  // namespace kestrel::test
