/*
 * Runs a group of fireworks from one timer and draws them over the window's children. `start`
 * creates them and sets the timer, `onTimer` steps each one and turns a launch into a sound event,
 * and `drawOverlay` finds the pictures through a cache. Fireworks are not removed by `stop`, which
 * is why a later `start` can resume them.
 */
#include "game/minigames/fireworks_window.h"

#include "base/format.h"
#include "script/script_context.h"
#include "ui/window_manager.h"

namespace kestrel::game {
namespace {

constexpr std::size_t kFireworkCount = 9;
// Bursts start at x 50 to 299 and y 100 to 299, relative to the window. The five kinds lead to the
// sound events "firework1" to "firework5".
constexpr FireworkArea kSky{.kinds = 5, .x = 50, .width = 250, .y = 100, .height = 200};

}  // namespace

FireworksWindow::FireworksWindow(ui::WindowManager& owner, script::ScriptContext& context)
    : Window(owner),
      context_(context),
      images_(owner, nullptr),
      open_(owner.openWindows, *this, ui::OpenWindows::Older::kAreForgotten) {}

// The loop fills up to nine, so a second call adds none and only sets the timer again. The period
// must be the step of `Firework`, which counts its time in such steps.
void FireworksWindow::start() {
    while (fireworks_.size() < kFireworkCount) fireworks_.emplace_back(context_.random, Firework::kRandomColour, kSky);
    manager.addTimer(id, Firework::kStepMs, /*catchUp=*/true);
}

void FireworksWindow::stop() {
    manager.removeTimer(id);
}

// A step returns 0 unless it launched, so there is one sound for each launch.
bool FireworksWindow::onTimer() {
    for (Firework& firework : fireworks_) {
        if (const int kind = firework.step()) context_.postSoundEvent("firework" + std::to_string(kind));
    }
    return true;
}

void FireworksWindow::drawOverlay(ui::DrawContext& context) {
    for (const Firework& firework : fireworks_) {
        const std::string_view image = firework.imageName();
        // A firework without a picture has still been stepped and has made its sound.
        if (image.empty()) continue;
        const auto texture = images_.findTexture(std::string(image));
        firework.draw(*context.renderer, texture.get(), context.origin(), context.alpha);
    }
}

// The particle count includes those left over from finished bursts, so it can be above 0 while
// none is bursting.
std::string FireworksWindow::describe() const {
    int bursting = 0;
    std::size_t particles = 0;
    for (const Firework& firework : fireworks_) {
        if (firework.isBursting()) ++bursting;
        particles += firework.particles().size();
    }
    return format(" fireworks=%zu bursting=%d particles=%zu", fireworks_.size(), bursting, particles);
}

}  // namespace kestrel::game
