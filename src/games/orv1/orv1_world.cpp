/*
 * Advances the first game's money display and image pulses against the clock's milliseconds and
 * feeds the music queue. `tick` runs the base world first, then applies each money or pulse step
 * that has come due, and the result is written to windows looked up by name at that moment, so no
 * window pointer outlives a frame. `setUpdateRate` fixes the step interval and `setMoneyTarget`
 * derives the step size from it, so a new rate in the middle of a roll keeps the old step size
 * until the target changes.
 */
#include "games/orv1/orv1_world.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/numbers.h"
#include "games/orv1/sound/sounds.h"
#include "games/orv1/text/money_text.h"
#include "script/script_context.h"
#include "ui/widgets/bitmap_window.h"
#include "ui/window_search.h"

namespace kestrel::game::orv1 {
namespace {

/// One dip and return a second at one step per 100 ms.
constexpr std::array<float, 10> kPulseCurve = {1.0F, 0.9F, 0.8F, 0.7F, 0.6F, 0.6F, 0.7F, 0.8F, 0.9F, 1.0F};
constexpr double kPulseStepMs = 100;
/// A frame catches up at most this many steps of the money display; the rest of a long stall is dropped.
constexpr int kMaxMoneySteps = 200;
/// A roll takes about three seconds at any rate.
constexpr int kRollSeconds = 3;
constexpr int kMaxStepsPerSecond = 1000;
constexpr std::string_view kMoneyWindow = "money";

// The visit cannot be stopped early, so the test on `found` keeps the first match, the one nearest
// the top modal.
ui::BitmapTintWindow* findTint(ui::WindowManager& manager, std::string_view name) {
    ui::BitmapTintWindow* found = nullptr;
    forEachWindowNamed(manager, name, [&found](ui::Window& window) {
        if (!found) found = dynamic_cast<ui::BitmapTintWindow*>(&window);
    });
    return found;
}

}  // namespace

void Orv1World::tick(double nowMs) {
    World::tick(nowMs);
    stepMoney(nowMs);
    stepPulses(nowMs);
}

// The sink only wraps the audio reference; the queue's state lives in `musicQueue`, which is why a
// new sink each frame is enough.
void Orv1World::updateAudio(audio::Audio& audio) {
    AudioMusicSink sink(audio);
    musicQueue.update(sink, context().clock.nowMs);
}

// Makes one step for each interval that has passed since the last call, then writes the windows
// once. At 20 steps a second a roll from 0 to 1000 moves by 16 every 50 ms: 62 steps reach 992 and
// the 63rd, which would give 1008, is held to 1000, after 3.15 seconds.
void Orv1World::stepMoney(double nowMs) {
    if (stepMs <= 0 || nowMs < nextStepMs) return;
    bool changed = false;
    for (int pass = 1; nextStepMs <= nowMs; ++pass) {
        nextStepMs += stepMs;
        // Written so that a NaN counts as a difference.
        if (!(moneyShown == moneyTarget)) {
            moneyShown += moneyStep;
            // A step that passes the target in its own direction lands on it. A step of 0 would
            // never arrive, so it jumps there.
            if ((moneyStep < 0 && moneyTarget > moneyShown) || (moneyStep > 0 && moneyShown > moneyTarget) ||
                moneyStep == 0) {
                moneyShown = moneyTarget;
            }
            changed = true;
        }
        if (pass >= kMaxMoneySteps) {
            // Moves the schedule past the present; otherwise the steps left over from a stall
            // would run in the following frames.
            if (nextStepMs <= nowMs) nextStepMs = nowMs + stepMs;
            break;
        }
    }
    if (changed) showMoney();
}

void Orv1World::stepPulses(double nowMs) {
    for (std::size_t i = 0; i < pulses.size();) {
        Pulse& pulse = pulses[i];
        if (pulse.nextMs > nowMs) {
            ++i;
            continue;
        }
        pulse.nextMs += kPulseStepMs;
        // A late pulse makes one step and is scheduled anew from now, so missed steps are not
        // replayed in a burst.
        if (nowMs >= pulse.nextMs) pulse.nextMs = nowMs + kPulseStepMs;
        ui::BitmapTintWindow* const window = findTint(context().windows, pulse.windowName);
        if (window && pulse.count > 0) {
            // The phase wraps around the curve of ten entries, so a count of 20 dips twice.
            const float v = kPulseCurve[static_cast<std::size_t>(pulse.phase) % kPulseCurve.size()];
            window->setTint({v, v, v, 1.0F});
            ++pulse.phase;
            --pulse.count;
            ++i;
            continue;
        }
        // Reached when the steps are used up or the tinted window is gone. The tint returns to
        // full brightness one interval after the last step, and `i` stays put because the erase
        // moves the next pulse into its place.
        if (window) window->setTint({1, 1, 1, 1});
        pulses.erase(pulses.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Orv1World::showMoney() {
    const std::string text = moneyText(context().strings, moneyShown);
    forEachWindowNamed(context().windows, kMoneyWindow, [&text](ui::Window& window) {
        if (window.hasLabel()) window.setLabel(text);
    });
}

void Orv1World::setUpdateRate(double perSecond) {
    // Cleared first, so that zero, a negative number, NaN or a rate out of range leaves the
    // display not rolling. A roll under way then stops at the amount it had reached.
    stepsPerSecond = 0;
    stepMs = 0;
    if (perSecond > 0) {
        const int whole = saturate(perSecond);
        if (whole > 0 && whole <= kMaxStepsPerSecond) {
            stepsPerSecond = whole;
            // Integer division: 30 steps a second give 33 ms. The upper limit of 1000 keeps the
            // result at 1 ms or more, which matters because 0 means no rolling.
            stepMs = 1000 / whole;
        }
    }
    nextStepMs = context().clock.nowMs + stepMs;
}

void Orv1World::setMoneyTarget(double amount) {
    const double whole = std::trunc(amount);
    if (stepMs > 0) {
        const double oldTarget = moneyTarget;
        // The same target again keeps the current step, so repeated calls do not slow a roll down.
        if (!(whole == moneyTarget)) {
            moneyTarget = whole;
            const int product = stepsPerSecond * kRollSeconds;
            const double perStep = std::trunc(std::abs(whole - moneyShown) / (product < 2 ? 1 : product));
            // At least one unit a step, or a small difference would truncate to 0: 50 units over
            // 60 steps still move by 1.
            moneyStep = std::max(perStep, 1.0);
            if (whole < moneyShown) moneyStep = -moneyStep;
        }
        // Only a rise above the former target is heard, and only while the display rolls; the
        // branch below is silent.
        if (amount > oldTarget) script::orv1PlaySound(context(), "money_earned");
    } else {
        moneyShown = whole;
        moneyTarget = whole;
    }
    showMoney();
}

// Keeps fractions, unlike `setMoneyTarget`, which truncates.
void Orv1World::setMoney(double amount) {
    moneyShown = amount;
    moneyTarget = amount;
    showMoney();
}

void Orv1World::pulseImage(const std::string& name, double count) {
    const int steps = saturate(count);
    const auto own = std::ranges::find_if(
        pulses, [&name](const Pulse& pulse) { return !pulse.fromRollover && pulse.windowName == name; });
    if (own != pulses.end()) {
        // A restart leaves `nextMs` alone, so the rhythm goes on and only the curve begins again.
        // A count of 0 makes the next step clear the tint and remove the pulse.
        own->count = steps;
        own->phase = 0;
        return;
    }
    pulses.push_back({.windowName = name, .count = steps, .nextMs = context().clock.nowMs + kPulseStepMs});
}

Orv1World* currentWorld(const script::ScriptContext& context) {
    return context.worldAs<Orv1World>();
}

void forEachWindowNamed(ui::WindowManager& manager, std::string_view name,
                        const std::function<void(ui::Window&)>& visit) {
    if (name.empty()) return;
    const auto& modals = manager.modalStack();
    for (auto modal = modals.rbegin(); modal != modals.rend(); ++modal) {
        ui::forEachWindow(**modal, [&](ui::Window& window) {
            if (window.name == name) visit(window);
        });
    }
}

}  // namespace kestrel::game::orv1
