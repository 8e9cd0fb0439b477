/*
 * Counts one clock, `clockMs_`, down by `kFactoryStepMs` a tick and turns it into text, sounds and
 * the hand's angle. The clock holds countdown and game time together: the countdown lasts while it
 * is above `gameTimeMs`, and the game uses up the rest. `tick` chooses by `state_`, so the clock
 * stands still in other states.
 */
#include "base/format.h"
#include "game/factory/factory_window.h"
#include "game/factory/motion_clock.h"
#include "game/scene/scene_sprites.h"

namespace kestrel::game {
namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kSecondsPerMinute = 60;
/// Where the face stays when there is no score window to centre it on.
constexpr gfx::PointF kTimerFacePos{720, 80};

std::int64_t secondsRoundedUp(std::int64_t ms) {
    // A started second counts as a whole one: 1 gives 1, 1000 gives 1, 1001 gives 2.
    return (ms + kMsPerSecond - 1) / kMsPerSecond;
}

std::string clockText(std::int64_t seconds) {
    return format("%d:%02d", static_cast<int>(seconds / kSecondsPerMinute),
                  static_cast<int>(seconds % kSecondsPerMinute));
}

}  // namespace

void FactoryWindow::buildTimerSprites() {
    timerFace_ = addPicture(backLayer_, 0, "time", images_.texture("image/timer_face"), kTimerFacePos);
    timerHand_ = addPicture(*timerFace_, 1, "timer_hand", images_.texture("image/timer_hand"));
}

void FactoryWindow::resetClockText() {
    if (settings_.showTimeAtReset) {
        setChildText(settings_.timeWindow, clockText(secondsRoundedUp(settings_.gameTimeMs)));
        setChildText(settings_.countdownWindow, "");
    } else {
        setChildText(settings_.timeWindow, "");
    }
}

void FactoryWindow::tick() {
    if (state_ == State::kCountdown) {
        tickCountdown();
    } else if (state_ == State::kPlaying) {
        tickGameClock();
    }
}

void FactoryWindow::tickCountdown() {
    const std::int64_t before = clockMs_;
    const std::int64_t after = before - kFactoryStepMs;
    clockMs_ = clampToInt(after);
    if (after <= settings_.gameTimeMs) {
        soundEvent("start_bell");
        setState(State::kPlaying);
        setChildText(settings_.countdownWindow, "");
        return;
    }

    const auto secondsToGo = [&](std::int64_t ms) { return secondsRoundedUp(ms - settings_.gameTimeMs); };
    // With a game of 60000, the step from 62010 to 62000 takes the rounded-up seconds to go from 3
    // to 2, which is a beat. The other mode divides the whole clock, which stays at 62 there, and
    // beats one step later, at 61990.
    const auto beat = [&](std::int64_t ms) { return settings_.showTimeAtReset ? secondsToGo(ms) : ms / kMsPerSecond; };
    if (beat(before) != beat(after)) {
        soundEvent("clock_tick");
        setChildText(settings_.countdownWindow, std::to_string(secondsToGo(after)));
    }
}

void FactoryWindow::tickGameClock() {
    if (clockMs_ <= kFactoryStepMs) {
        if (timerHand_) timerHand_->rotation = 0;
        setChildText(settings_.timeWindow, clockText(0));
        setState(State::kTimeUp);
        return;
    }

    // Only the step that crosses the mark whistles, so a game that begins at or below `warnTimeMs`
    // has no whistle.
    const bool wasEarly = clockMs_ > settings_.warnTimeMs;
    clockMs_ -= kFactoryStepMs;
    if (wasEarly && clockMs_ <= settings_.warnTimeMs) soundEvent("whistle");
    setChildText(settings_.timeWindow,
                 clockText(settings_.showTimeAtReset ? clockMs_ / kMsPerSecond : secondsRoundedUp(clockMs_)));
    if (timerHand_ && settings_.gameTimeMs > 0) {
        // Two half turns back at full time, then round to 0: 30000 left of 60000 gives minus one
        // half turn.
        timerHand_->rotation = static_cast<float>(-(2.0 * clockMs_ / settings_.gameTimeMs) * gfx::kHalfTurn);
    }
}

}  // namespace kestrel::game
