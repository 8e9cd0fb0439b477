/*
 * Runs a round of the chocolate game: state changes set the clocks, and `advance` moves everything
 * by one step. In a step the winding down comes first, then recycler, trays, feeder, shots, bonus
 * items and products, so shots are tested against trays that have already moved. Full trays launch
 * products as they pass the machine, and delivered products are counted. Lua may restart the round
 * in the middle of a step, which is why `advance` compares round numbers. `init` must have run
 * before any of this, as the feeder, machine and product line are made there.
 */
#include "game/factory/chocolate_factory.h"

#include <algorithm>

#include "base/format.h"
#include "script/script_context.h"
#include "ui/window_manager.h"

namespace kestrel::game {
namespace {

/// Brings the last full trays to the machine when the time is up.
constexpr double kHurrySpeed = 5;
// These two are applied on each step. From speed 1 the trays drop below the rest speed on the 59th
// step, and from the hurry speed of 5 on the 90th.
constexpr double kBrakeFactor = 0.95;
constexpr double kRestSpeed = 0.05;
constexpr double kSoftShutDownSpeed = 0.5;
// Starting from the soft shut-down speed of 0.5, the trays fall below 0.3 on the 51st step and are
// then stopped outright.
constexpr double kSoftBrakeFactor = 0.99;
constexpr double kSoftRestSpeed = 0.3;

/// To the automatic player a tray's colour counts for more than any number of filled slots.
constexpr int kFittingColorWorth = 1000;

}  // namespace

void ChocolateFactory::enterState(State next) {
    switch (next) {
        case State::kIdle: break;
        case State::kCountdown:
            // During the countdown the trays and the recycler already move, while all that depends
            // on play stands still until `kPlaying` resumes every clock.
            for (MotionClock* clock : {&feeder_->clock, &shotClock_, &ringClock_, &products_->clock}) {
                clock->paused = true;
            }
            trayClock_.resume();
            recyclerClock_.resume();
            break;
        case State::kPlaying:
            soundEvent("chocolate_making_game");
            resumeMotion();
            break;
        case State::kTimeUp:
            stopFeeding();
            if (hasFullTray()) trayClock_.setSpeed(kHurrySpeed);
            break;
        case State::kShutDown:
            setCursor(kNormalCursor);
            stopFeeding();
            // Shots already in the air freeze here, whereas after `kTimeUp` they fly on and may
            // still land.
            shotClock_.paused = true;
            if (spec_.softWindDown) trayClock_.setSpeed(kSoftShutDownSpeed);
            break;
        case State::kOver:
            setCursor(kNormalCursor);
            pauseMotion();
            feeder_->clear();
            manager.removeTimer(id);
            showGameOver();
            break;
    }
}

void ChocolateFactory::stopFeeding() {
    soundEvent("game_over");
    soundEvent("chocolate_making_game_outro");
    feeder_->clear();
}

void ChocolateFactory::resetRound() {
    trayClock_.setSpeed(1);
    for (ChocolateTray* tray : trays_) {
        tray->clear();
        tray->hidePopup();
    }
    feeder_->clear();
    discardFlights(shots_, factoryLayer());
    shotClock_.init(1);
    // The items hold plain pointers to sprites in the layer, so the sprites must go before the
    // list that knows them is cleared.
    for (const BonusItem& item : bonusItems_) factoryLayer().removeChild(item.sprite);
    bonusItems_.clear();
    ringClock_.init(1);
    products_->clear();
    machine_->reset();
}

// Pausing and resuming both go through this list, so a clock left out of it would run on while the
// game is paused.
std::array<MotionClock*, 6> ChocolateFactory::clocks() {
    return {&trayClock_, &feeder_->clock, &shotClock_, &ringClock_, &products_->clock, &recyclerClock_};
}

void ChocolateFactory::pauseMotion() {
    for (MotionClock* clock : clocks()) clock->paused = true;
}

void ChocolateFactory::resumeMotion() {
    for (MotionClock* clock : clocks()) clock->resume();
}

void ChocolateFactory::advance() {
    const std::uint64_t thisRound = round();
    if (spec_.softWindDown) {
        windDownSoftly();
    } else {
        windDown();
    }
    // Winding down can end the game, and a new round may start from there. The rest of this step
    // would then act on the new round's objects.
    if (round() != thisRound) return;

    tick();
    moveRecycler();
    moveTrays();
    for (ChocolateTray* tray : trays_) tray->fadePopup();
    feeder_->advance(scriptContext().random.choices());
    moveShots();
    // Landing or missed shots may run Lua, so the round is checked again.
    if (round() != thisRound) return;

    moveBonusItems();
    for (int delivered = products_->advance().delivered; delivered > 0; --delivered) countProduct();
    machine_->advance();
    products_->updateBox();
}

void ChocolateFactory::windDown() {
    // After time is up, play goes on until shots, bonus items, products and full trays are all
    // gone; only then do the trays slow down. A shut-down slows them without waiting.
    const bool isDone =
        state() == State::kTimeUp && bonusItems_.empty() && shots_.empty() && products_->empty() && !hasFullTray();
    if (!isDone && state() != State::kShutDown) return;
    const double slower = trayClock_.speed * kBrakeFactor;
    if (slower < kRestSpeed) {
        setState(State::kOver);
    } else {
        trayClock_.setSpeed(slower);
    }
}

void ChocolateFactory::windDownSoftly() {
    if (state() == State::kTimeUp) {
        // Here the game ends at once when the last product is gone, with no slowing of the trays.
        if (shots_.empty() && products_->empty() && !hasFullTray()) setState(State::kOver);
    } else if (state() == State::kShutDown) {
        const double slower = trayClock_.speed * kSoftBrakeFactor;
        trayClock_.setSpeed(slower > 0 && slower < kSoftRestSpeed ? 0 : slower);
        // The shots hang in the air since the shut-down, and will never land.
        if (products_->empty()) setState(State::kOver);
    }
}

bool ChocolateFactory::hasFullTray() const {
    return std::ranges::any_of(trays_, &ChocolateTray::isFull);
}

void ChocolateFactory::moveRecycler() {
    // Without a recycler the clock is not even advanced.
    if (!recycler_ || !recyclerClock_.advance(kFactoryStepMs)) return;
    recyclerClock_.update();
    recycler_->setPosition(spec_.recyclerPath.pointAt(static_cast<float>(recyclerClock_.phase(spec_.recyclerTimeMs))));
}

void ChocolateFactory::moveTrays() {
    if (!trayClock_.advance(kFactoryStepMs)) return;
    trayClock_.update();
    const double phase = trayClock_.phase(spec_.trayTimeMs);
    for (ChocolateTray* tray : trays_) {
        const ChocolateTray::Passage passed = tray->moveTo(phase);
        if (!tray->isFull()) continue;
        // With `snatchOnWrap` the swing begins at the tray's end but the product leaves at the
        // loop's end. `startSwing` then does nothing if that earlier swing is still going.
        if (spec_.snatchOnWrap && passed.trayEnd) machine_->restartSwing();
        if (spec_.snatchOnWrap ? passed.loopEnd : passed.trayEnd) {
            machine_->startSwing();
            soundEvent("snatch");
            products_->launch(0);
            emptyTray(*tray);
        }
    }
    // The test for no trays is needed because `all_of` is true for an empty list, which would pay
    // the bonus on every step.
    if (!trays_.empty() && std::ranges::all_of(trays_, &ChocolateTray::isFull)) payFullBonus();
}

void ChocolateFactory::payFullBonus() {
    soundEvent("ingredient_complete_full_bonus");
    const bool isStaggered = spec_.fullBonusStaggerMs > 0 && spec_.productTimeMs > 0;
    for (std::size_t i = 0; i < trays_.size(); ++i) {
        emptyTray(*trays_[i]);
        // The stagger is turned into a share of the travel time: with 300 ms of stagger and 3000
        // ms of travel, the third tray's product gets 0.2. The check above keeps the division from
        // a zero time.
        products_->launch(isStaggered ? spec_.fullBonusStaggerMs * static_cast<double>(i) / spec_.productTimeMs : 0);
    }
}

void ChocolateFactory::emptyTray(ChocolateTray& tray) {
    tray.clear();
    runDoAnim(tray.sparkle());
}

std::optional<gfx::PointF> ChocolateFactory::autoplayTarget() {
    // One shot at a time: the next target is chosen only after the last shot has left the list.
    if (!isInPlay() || !feeder_->isReady() || !shots_.empty()) return std::nullopt;
    const Ingredient& next = *feeder_->front();
    std::optional<gfx::PointF> target;
    int bestWorth = -1;
    for (const ChocolateTray* tray : trays_) {
        const bool fits = tray->color() == kNoColor || tray->color() == next.color();
        // An empty tray is worth 1000 and so beats a clashing one with five filled slots, worth 5.
        // Among fitting trays the fuller wins, and on a tie the first.
        const int worth = (fits ? kFittingColorWorth : 0) + tray->count();
        if (worth > bestWorth && tray->findSlot(next) >= 0) {
            bestWorth = worth;
            target = tray->position();
        }
    }
    return target;
}

std::string ChocolateFactory::describe() const {
    std::string text =
        FactoryWindow::describe() + format(" speed=%.2f shots=%zu trays=", trayClock_.speed, shots_.size());
    for (std::size_t i = 0; i < trays_.size(); ++i) {
        const ChocolateTray& tray = *trays_[i];
        // `0:3/6:2` stands for tray 0 with 3 of 6 slots filled and colour 2.
        text += format("%s%zu:%d/%d:%d", i > 0 ? "," : "", i, tray.count(), tray.slotCount(), tray.color());
    }
    return text + format(" products=%zu rings=%zu", products_->size(), bonusItems_.size());
}

}  // namespace kestrel::game
