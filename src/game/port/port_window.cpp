/*
 * Runs a port scene: `init` makes the root sprite, `postChildrenInit` fills it from the spec, and
 * `tick` keeps it going. A tick takes at most one timer step, which advances the fade, the
 * highlight, the moving sprites and the music, and then updates sprite scripts and sorts the tree.
 * Pausing and deactivating both work by stopping that timer.
 */
#include "game/port/port_window.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "game/port/path_sprite.h"
#include "game/scene/scene_sprites.h"
#include "game/world.h"
#include "ui/style.h"
#include "ui/window_manager.h"

namespace kestrel::game {
namespace {

constexpr double kDefaultMusicDelayMs = 25000;
constexpr double kFadeMs = 2000;
constexpr double kLabelsStayMs = 1000;
constexpr float kDarkest = 0.25F;

}  // namespace

PortWindow::PortWindow(ui::WindowManager& windows, RandomEngines& random, app::Logger& log, World* world,
                       const PortOptions& options)
    : Window(windows), options_(options), random_(random), log_(log), world_(world) {}

PortWindow::~PortWindow() = default;

void PortWindow::init(const ui::Style& style) {
    Window::init(style);
    root_ = makeSceneRoot(manager, style.string("background").value_or(""));
}

void PortWindow::postChildrenInit(const ui::Style& style) {
    Window::postChildrenInit(style);
    // Everything below adds to the root, so it has to exist by now.
    if (!root_) init(style);

    PortSpec port = readPortSpec(style);
    buildBuildings(port);
    for (const SceneSpriteSpec& sprite : port.sprites) addSceneSprite(port, sprite);
    root_->sortChildren();

    const double nowMs = manager.clockMs;
    steps_.start(nowMs);
    if (options_.fadeIn) {
        fadeStartMs_ = nowMs;
        // Darkens the scene even if it is drawn before the first step. It goes through `scenery_`,
        // so it must follow the loop that adds the sprites.
        setSceneTint(kDarkest);
    }
    if (options_.pulseMode) {
        pulses_ = {.showAll = true};
        updatePulses();
    }
    if (options_.music) music_.emplace(nowMs + style.number("musicDelay").value_or(kDefaultMusicDelayMs));
    ready_ = true;
    // The world learns of the window only once the scene is complete.
    if (world_) world_->portWindowId = id;
}

PortSpec PortWindow::readPortSpec(const ui::Style& style) {
    if (const std::unique_ptr<ui::Style> table = style.child("port")) return readPortSpecTable(*table);
    log_.log("[port] PortWindow has no `port` table; the scene is just the background");
    return {};
}

void PortWindow::tick(double nowMs) {
    if (!ready_) return;
    if (steps_.takeStep(nowMs)) step(nowMs);
    root_->updateScripts(nowMs);
    root_->sortChildren();
}

void PortWindow::setActive(bool active, double nowMs) {
    // A paused port stays stopped even when it is made active.
    if (active && !paused_) {
        steps_.start(nowMs);
    } else {
        steps_.stop();
    }
}

void PortWindow::setPaused(bool paused) {
    paused_ = paused;
    // Passing true leaves the outcome to `paused_`, which sends `setActive` to its stopping branch
    // when set.
    setActive(true, manager.clockMs);
}

void PortWindow::step(double nowMs) {
    if (fadeStartMs_) fadeIn(nowMs - *fadeStartMs_);
    if (hovered_ && !options_.pulseMode) pulseHighlight();
    // Sprites move by a fixed 50 ms per step, however much time has really passed.
    for (PathSprite* sprite : paths_) sprite->advance(kStepMs);

    const std::optional<std::string> event = music_ ? music_->update(nowMs, random_.choices()) : std::nullopt;
    // The music has already changed state by now, so without a world the event is dropped, not
    // postponed.
    if (event && world_) world_->postSoundEvent(*event);
}

void PortWindow::fadeIn(double sinceStartMs) {
    // At 1000 ms the brightness is 1000 * 0.75 / 2000 + 0.25 = 0.625.
    setSceneTint(sinceStartMs < kFadeMs ? static_cast<float>(sinceStartMs * (1 - kDarkest) / kFadeMs + kDarkest) : 1);
    if (sinceStartMs > kLabelsStayMs) {
        // Gives 0.5 at 1500 ms. A step later than 2000 ms would go below 0 without the `max`.
        const auto opacity = static_cast<float>(std::max(0.0, (kFadeMs - sinceStartMs) / (kFadeMs - kLabelsStayMs)));
        for (const PortBuilding& building : buildings_) {
            if (&building != hovered_) showLabel(building, opacity);
        }
    }
    // Checked last, so the step that ends the fade has already set full brightness and an opacity
    // of 0.
    if (sinceStartMs > kFadeMs) fadeStartMs_.reset();
}

void PortWindow::setSceneTint(float brightness) {
    const gfx::Color tint{brightness, brightness, brightness, 1};
    root_->tint = tint;
    for (sdk::Sprite* sprite : scenery_) sprite->tint = tint;
}

void PortWindow::draw(ui::DrawContext& context) {
    if (root_) drawScene(*root_, context, 1);
}

std::string PortWindow::describe() const {
    const std::string counts = format(" buildings=%zu paths=%zu", buildings_.size(), paths_.size());
    return hovered_ ? counts + " hover=" + hovered_->spec.name : counts;
}

void PortWindow::warnOnce(const std::string& key, const std::string& line) {
    if (warned_.first(key)) log_.log(line);
}

}  // namespace kestrel::game
