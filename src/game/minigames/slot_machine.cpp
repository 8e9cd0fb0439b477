/*
 * Plays out a spin whose outcome and payout are given in advance. A timer drives it from spinning
 * through paying to idle: the wheels turn until the last one stops, then the fountain runs, then
 * the payout callback follows. Script callbacks may start a new spin or close the window, so the
 * state is set before they are called and checked after. Wheels draw from the random stream for
 * choices and particles from the one for effects, so the fountain does not disturb the symbols.
 */
#include "game/minigames/slot_machine.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/numbers.h"
#include "game/windows/window_helpers.h"
#include "script/script_context.h"
#include "ui/script_sink.h"
#include "ui/style_values.h"
#include "ui/window_manager.h"

namespace kestrel::game {
namespace {

// With y, scale, both accelerations and vy fixed, a new particle takes four random numbers: for x,
// vx, angle and spin.
constexpr ParticleSpec kMoney{
    .maxParticles = 80,
    .x = {-5, 5},
    .y = {0, 0},
    .scale = {1, 1},
    .ax = {0, 0},
    .ay = {300, 300},
    .vx = {-45, 45},
    .vy = {100, 100},
    .angle = kAnyAngle,
    .spin = {-1, 1},
    .shrink = 0,
    .startColour = {1, 1, 1, 1},
    .endColour = {1, 1, 1, 0.5F},
    .lifeMs = 2000,
};
constexpr gfx::PointF kMoneySpout{185, 244};

constexpr float kSymbolScale = 0.425F;
constexpr double kRowHeight = 25.5;

// Styles name the wheels from "wheel1". A missing entry puts the wheel at the window's origin.
gfx::PointF readWheelCentre(const ui::Style& style, int number) {
    const auto wheel = style.child(("wheel" + std::to_string(number)).c_str());
    return wheel ? gfx::PointF{ui::readFloat(*wheel, "x"), ui::readFloat(*wheel, "y")} : gfx::PointF{};
}

}  // namespace

SlotMachine::SlotMachine(ui::WindowManager& owner, script::ScriptContext& context)
    : Window(owner),
      context_(context),
      money_(kMoney, context.random),
      images_(owner, nullptr),
      open_(owner.openWindows, *this, ui::OpenWindows::Older::kAreForgotten) {}

void SlotMachine::init(const ui::Style& style) {
    Window::init(style);
    onStopped_ = style.function("onstopped");
    onPayout_ = style.function("onpayout");
    symbols_ = ui::readStrings(style, "options");
    int number = 0;
    for (PlacedWheel& placed : wheels_) {
        placed = {SlotWheel(), readWheelCentre(style, ++number)};
        // Needs the symbols read above, and gives the wheels something to show before the first
        // spin.
        placed.wheel.fillAtRandom(symbols_, context_.random.choices());
    }
}

// A spin that is replaced before its payout never gets its "onpayout" call, since the new payout
// and state overwrite its own.
void SlotMachine::startSpin(const Outcome& outcome, double payout) {
    requested_ = outcome;
    for (std::size_t i = 0; i < kWheelCount; ++i) {
        // Outcomes count from 1 and wheels from 0. The saturating subtraction keeps the lowest int
        // from overflowing.
        wheels_[i].wheel.spin(saturatingSub(outcome[i], 1), context_.random.choices());
    }
    payout_ = std::isfinite(payout) ? payout : 0;
    ++spins_;
    state_ = State::kSpinning;
    // The interval must match the step that the burst counts by, or the fountain would run at the
    // wrong speed.
    manager.addTimer(id, ParticleBurst::kTickMs, /*catchUp=*/true);
}

void SlotMachine::hurryWheel() {
    const auto first = std::ranges::find_if(wheels_, &SlotWheel::isTurning, &PlacedWheel::wheel);
    if (first != wheels_.end()) first->wheel.hurry();
}

bool SlotMachine::onTimer() {
    // Either callback may start another spin, so the state is read afresh after each.
    if (state_ == State::kSpinning) turnWheels();
    if (state_ == State::kPaying) payOut();
    return state_ != State::kIdle;
}

void SlotMachine::turnWheels() {
    for (PlacedWheel& placed : wheels_) {
        if (placed.wheel.step(symbols_, context_.random.choices())) context_.postSoundEvent("spin_stop");
    }
    if (std::ranges::none_of(wheels_, &SlotWheel::isTurning, &PlacedWheel::wheel)) finishSpin();
}

void SlotMachine::finishSpin() {
    // Set before the callback, so that a spin started there can put the state back to spinning and
    // is not paid out at once.
    state_ = State::kPaying;
    money_.start(payout_);
    if (!onStopped_) return;
    context_.postSoundEvent("Stop_machine_spin");
    callBack(onStopped_);
    // The members are still used after the callback, so this relies on a closed window's object
    // living until the tick returns.
    if (manager.findWindow(id)) return;

    // A closed window has no further ticks, and the player is still owed the winnings.
    state_ = State::kIdle;
    context_.postSoundEvent("Stop_win_money");
    callBack(onPayout_);
}

void SlotMachine::payOut() {
    // The fountain delays the callback: a payout of 20 takes about 11 seconds. Without a positive
    // payout it follows in the same tick in which the wheels stop.
    if (payout_ > 0 && !money_.tick()) return;
    // Idle comes before the callback, so that a spin started in it keeps the timer running.
    state_ = State::kIdle;
    if (!onPayout_) return;
    context_.postSoundEvent("Stop_win_money");
    callBack(onPayout_);
}

void SlotMachine::callBack(const std::optional<script::LuaRef>& function) {
    if (!function) return;
    if (manager.scriptSink) {
        manager.scriptSink->call(*function);
    } else {
        context_.call(*function);
    }
}

void SlotMachine::draw(ui::DrawContext& context) {
    for (const PlacedWheel& placed : wheels_) drawWheel(context, placed);
    const ParticleEmitter& money = money_.emitter();
    if (money.particles().empty()) return;
    // The temporary from the lookup lives until the end of this statement, which keeps the raw
    // pointer valid during the call.
    money.draw(*context.renderer, images_.findTexture("glitz/dollars_big").get(), context.origin() + kMoneySpout,
               context.alpha);
}

void SlotMachine::drawWheel(const ui::DrawContext& context, const PlacedWheel& placed) {
    int row = 0;
    for (const std::string& symbol : placed.wheel.shown()) {
        // The pay row sits on the wheel's centre when the slide is 0; a slide of 0.5 moves the
        // symbols down by 12.75 pixels.
        const double rowsDown = row++ - SlotWheel::kPayRow + placed.wheel.slide();
        if (symbol.empty()) continue;
        const gfx::PointF offset{0, static_cast<float>(rowsDown * kRowHeight)};
        drawCentred(*context.renderer, images_.findTexture("items/" + symbol + "_big").get(),
                    context.origin() + placed.centre + offset, kSymbolScale, gfx::kWhite.faded(context.alpha));
    }
}

std::string SlotMachine::describe() const {
    const auto steps = [this](std::size_t index) { return wheels_[index].wheel.stepsLeft(); };
    return format(" spins=%d wheels=%d,%d,%d,%d payout=%g sparkle=%zu steps=%d,%d,%d,%d", spins_, requested_[0],
                  requested_[1], requested_[2], requested_[3], payout_, money_.emitter().particles().size(), steps(0),
                  steps(1), steps(2), steps(3));
}

}  // namespace kestrel::game
