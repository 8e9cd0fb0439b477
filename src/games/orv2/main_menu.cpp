/*
 * Draws the moving backdrop of the title screen and runs its intro as a small state machine.
 * startIntro starts a timer, and onTimer then moves through the fades, counting elapsed time from
 * zero in each phase; a press of the intro button stops it early. Drawing reads the window clock
 * for the motion and the intro state only to steer the searchlights, so the backdrop moves whether
 * or not the intro runs.
 */
#include "games/orv2/main_menu.h"

#include <algorithm>
#include <cmath>

#include "gfx/renderer.h"
#include "gfx/texture_cache.h"
#include "ui/widgets/button_window.h"
#include "ui/window_manager.h"
#include "ui/window_search.h"

namespace kestrel::game::orv2 {
namespace {

// Both the timer's interval and what each tick adds to the elapsed time, so the intro is measured
// in ticks, not by a clock. A full run takes 25 + 25 + 550 + 50 = 650 ticks, or 26 s.
constexpr double kStepMs = 40;
constexpr double kMenuFadeMs = 1000;
constexpr double kIntroFadeInMs = 1000;
constexpr double kIntroShowMs = 22000;
constexpr double kIntroFadeOutMs = 2000;
constexpr double kBlimpCrossingMs = 25000;
// How far beyond each side of the window the blimp's centre travels, so that its jump back to the
// start happens outside.
constexpr float kBlimpOvershoot = 250;
constexpr const char* kIntroButton = "intro_button";

// The point (x, y) is the foot of the beam, relative to the window. The beam swings from one angle
// to the other in halfPeriodMs and back in the same time; introAngle is where it rests during the
// intro.
struct Searchlight {
    float x;
    float y;
    double from;
    double to;
    double introAngle;
    double halfPeriodMs;
};

constexpr Searchlight kSearchlights[] = {
    {790, 560, 290, 355, 355, 5400},
    {800, 580, 285, 355, 350, 6100},
    {0, 445, 5, 85, 10, 5600},
    {0, 475, 5, 90, 5, 6900},
};

double searchlightAngle(const Searchlight& light, double nowMs, double progress) {
    const double phase = std::fmod(nowMs, 2 * light.halfPeriodMs) / light.halfPeriodMs;
    const double swing = phase <= 1 ? phase : 2 - phase;
    const double angle = light.from + (light.to - light.from) * swing;
    if (progress >= 1) return light.introAngle;
    if (progress > 0) return angle + (light.introAngle - angle) * progress;
    return angle;
}

void drawAt(gfx::Renderer& renderer, const gfx::Texture& texture, float x, float y, float degrees = 0,
            gfx::PointF pivot = {}) {
    const auto width = static_cast<float>(texture.width);
    const auto height = static_cast<float>(texture.height);
    renderer.drawTexture(&texture, gfx::kWholeTexture, {x, y, width, height}, gfx::kWhite, gfx::BlendMode::Normal,
                         degrees, pivot);
}

}  // namespace

// Searches by type, not by name, and gives null when the search finds no main menu.
MainMenuWindow* findMainMenu(const ui::WindowManager& manager) {
    ui::Window& top = *manager.topModal();
    return dynamic_cast<MainMenuWindow*>(
        ui::findWindowIf(top, [](ui::Window& window) { return dynamic_cast<MainMenuWindow*>(&window) != nullptr; }));
}

void MainMenuWindow::init(const ui::Style& style) {
    Window::init(style);
    gfx::TextureCache* const cache = manager.textures;
    // Without a cache the pictures stay null, and drawOverlay skips each one that is null.
    if (!cache) return;
    searchlight_ = cache->loadTexture(kSearchlightPicture);
    blimp_ = cache->loadTexture(kBlimpPicture);
    skylineLeft_ = cache->loadTexture(kSkylineLeftPicture);
    skylineRight_ = cache->loadTexture(kSkylineRightPicture);
}

bool MainMenuWindow::startIntro() {
    if (!dynamic_cast<ui::ButtonWindow*>(findByName(kIntroButton))) return false;
    // A second start must neither reset the elapsed time nor add another timer.
    if (intro_ != Intro::kIdle) return true;
    intro_ = Intro::kMenuFadingOut;
    introElapsedMs_ = 0;
    manager.addTimer(id, kStepMs, true);
    return true;
}

// Stops the intro in whichever phase it is. The result is false even then, so the press is not
// reported as handled here.
bool MainMenuWindow::handleMessage(const ui::Message& message) {
    if (intro_ != Intro::kIdle && message.type == ui::kButtonPress && message.name == kIntroButton) {
        intro_ = Intro::kIdle;
        manager.removeTimer(id);
    }
    return false;
}

void MainMenuWindow::setMenuAlpha(float opacity) {
    if (!parent) {
        setOwnAlpha(opacity);
        return;
    }
    // The parent's children include this window, so the whole menu fades together. Later phases
    // use setOwnAlpha instead, which leaves the siblings faded out while the intro appears.
    for (const auto& sibling : parent->children) sibling->setAlphaTree(opacity, 1);
}

void MainMenuWindow::setOwnAlpha(float opacity) {
    for (const auto& child : children) child->setAlphaTree(opacity, 1);
}

// Advances the intro by one tick. True means that there is more to do, false that the intro is
// idle.
bool MainMenuWindow::onTimer() {
    introElapsedMs_ += kStepMs;
    switch (intro_) {
        case Intro::kIdle: return false;
        case Intro::kMenuFadingOut: {
            const double fade = 1 - introElapsedMs_ / kMenuFadeMs;
            if (fade > 0) {
                setMenuAlpha(static_cast<float>(fade));
                return true;
            }
            // Reached on tick 25, when the fade is exactly 0. The last value set before was 0.04,
            // so the opacity still has to be brought to zero.
            setMenuAlpha(0);
            intro_ = Intro::kFadingIn;
            introElapsedMs_ = 0;
            // The button is looked up again here and at the end, as it may have gone since
            // startIntro found it.
            if (auto* button = dynamic_cast<ui::ButtonWindow*>(findByName(kIntroButton))) {
                button->setVisible(true);
                button->resetState();
            }
            if (ui::Window* text = findByName("intro_text")) text->alpha = 0;
            return true;
        }
        case Intro::kFadingIn: {
            const double shown = std::min(introElapsedMs_ / kIntroFadeInMs, 1.0);
            setOwnAlpha(static_cast<float>(shown));
            if (shown >= 1) {
                intro_ = Intro::kShowing;
                introElapsedMs_ = 0;
            }
            return true;
        }
        case Intro::kShowing:
            if (introElapsedMs_ >= kIntroShowMs) {
                intro_ = Intro::kFadingOut;
                introElapsedMs_ = 0;
            }
            return true;
        case Intro::kFadingOut: {
            const double fade = 1 - introElapsedMs_ / kIntroFadeOutMs;
            if (fade > 0) {
                setOwnAlpha(static_cast<float>(fade));
                return true;
            }
            setOwnAlpha(0);
            // Set before the button is activated, so that a press message which this causes finds
            // no intro left to stop.
            intro_ = Intro::kIdle;
            auto* button = dynamic_cast<ui::ButtonWindow*>(findByName(kIntroButton));
            // The press runs the script, which may close this menu: nothing of it is touched afterwards.
            if (button && button->isVisible()) button->activate();
            return false;
        }
    }
    return false;
}

// How far the searchlights have turned to their intro angles: 0 when idle, rising during the
// menu's fade, and 1 for the rest of the intro.
double MainMenuWindow::introProgress() const {
    switch (intro_) {
        case Intro::kIdle: return 0;
        case Intro::kMenuFadingOut: return introElapsedMs_ / kMenuFadeMs;
        default: return 1;
    }
}

// The order of drawing sets the depth: the searchlights lie behind the blimp, and the skylines
// cover both.
void MainMenuWindow::drawOverlay(ui::DrawContext& context) {
    gfx::Renderer& renderer = *context.renderer;
    const double nowMs = manager.windowClock(*this);
    const auto width = static_cast<float>(rect.w);
    const auto height = static_cast<float>(rect.h);
    const float ox = context.originX;
    const float oy = context.originY;
    const double progress = introProgress();
    if (searchlight_) {
        const auto w = static_cast<float>(searchlight_->width);
        const auto h = static_cast<float>(searchlight_->height);
        for (const Searchlight& light : kSearchlights) {
            const auto angle = static_cast<float>(searchlightAngle(light, nowMs, progress));
            // Places the middle of the picture's bottom edge on the light's point and turns the
            // picture about it, so the foot of the beam stays still.
            drawAt(renderer, *searchlight_, light.x + ox - w / 2, light.y + oy - h, angle, {w / 2, h});
        }
    }
    if (blimp_) {
        const auto along = static_cast<float>(std::fmod(nowMs, kBlimpCrossingMs) / kBlimpCrossingMs);
        const auto w = static_cast<float>(blimp_->width);
        const auto h = static_cast<float>(blimp_->height);
        // In a window 800 wide the centre runs from -250 to 1050 and is at 400 halfway through.
        // The blimp's lower edge stays one blimp height above the bottom of the window.
        drawAt(renderer, *blimp_, along * (width + 2 * kBlimpOvershoot) - kBlimpOvershoot + ox - w / 2,
               height - 2 * h + oy);
    }
    if (skylineLeft_) drawAt(renderer, *skylineLeft_, ox, oy + height - static_cast<float>(skylineLeft_->height));
    if (skylineRight_) {
        drawAt(renderer, *skylineRight_, ox + width - static_cast<float>(skylineRight_->width),
               oy + height - static_cast<float>(skylineRight_->height));
    }
}

}  // namespace kestrel::game::orv2
