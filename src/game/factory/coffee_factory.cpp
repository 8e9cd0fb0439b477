/*
 * Runs the round of the coffee factory: its states, the aim and the step that moves everything on.
 * `shootAt` turns the feeder's front ingredient into a flight, and `moveShots` lets it land in the
 * grid or reports a miss. Matched groups fly on to the hopper, and `moveCases` sends its full sets
 * off as cases. The grid has a clock apart from the four transport clocks, so the belt can stand
 * still while the last shots and cases finish.
 */
#include "game/factory/coffee_factory.h"

#include "base/format.h"
#include "script/script_context.h"
#include "ui/window_manager.h"

namespace kestrel::game {
namespace {

constexpr double kHopperFlightMs = 250;
/// Later in a row's time the automatic player holds its fire, for the grid is about to shift.
constexpr double kLastSafePhase = 0.9;

}  // namespace

void CoffeeFactory::enterState(State next) {
    switch (next) {
        case State::kIdle: break;
        case State::kCountdown:
            soundEvent(kStopBeltSound);
            for (MotionClock* clock : transportClocks()) clock->paused = true;
            gridClock_.paused = true;
            break;
        case State::kPlaying:
            soundEvent("coffee_making_game");
            for (MotionClock* clock : transportClocks()) clock->resume();
            // Also after a pause: it costs the speed, and brings a new row.
            gridClock_.init(1);
            gridClock_.resume();
            break;
        // Only the belt and the feeder stop here. The shots and cases keep their clocks running,
        // because `advance` waits for both lists to empty before it ends the round.
        case State::kTimeUp: stopBelt(); break;
        case State::kShutDown:
            setCursor(kNormalCursor);
            stopBelt();
            break;
        case State::kOver: finish(); break;
    }
}

void CoffeeFactory::stopBelt() {
    hideMarker();
    soundEvent("coffee_making_game_outro");
    soundEvent("game_over");
    feeder_->clear();
    gridClock_.paused = true;
    soundEvent(kStopBeltSound);
}

void CoffeeFactory::finish() {
    hideMarker();
    setCursor(kNormalCursor);
    // Its stop sound is heard only if the belt was still running; after `stopBelt` the grid's
    // clock is already paused.
    pauseMotion();
    feeder_->clear();
    emptyHopper();
    manager.removeTimer(id);
    showGameOver();
}

void CoffeeFactory::emptyHopper() {
    // Flights to the hopper are children of the grid's layer, while shots belong to the factory's.
    // Each list must be discarded with its own parent.
    discardFlights(hopperFlights_, *gridLayer_);
    flyClock_.init(1);
    hopper_->reset();
}

void CoffeeFactory::resetRound() {
    for (int index = 0; index < grid_->cellCount(); ++index) {
        gridLayer_->removeChild(grid_->cell(index).sprite);
        // The grid only points at the sprites, which the layer owns, so a cell must not keep its
        // pointer after the removal.
        grid_->cell(index) = {};
    }
    gridClock_.init(1);
    for (const BonusText& text : bonusTexts_) gridLayer_->removeChild(text.sprite);
    bonusTexts_.clear();
    emptyHopper();
    feeder_->clear();
    discardFlights(shots_, factoryLayer());
    shotClock_.init(1);
    cases_->clear();
    delivered_ = 0;
    hideMarker();
}

std::array<MotionClock*, 4> CoffeeFactory::transportClocks() {
    // Pointers, so that callers change the clocks themselves and not copies.
    return {&feeder_->clock, &shotClock_, &cases_->clock, &flyClock_};
}

void CoffeeFactory::pauseMotion() {
    for (MotionClock* clock : transportClocks()) clock->paused = true;
    // Has to look at the clock before the next line pauses it, or the sound would never be sent. A
    // second call in a row stays silent.
    if (!gridClock_.paused) soundEvent(kStopBeltSound);
    gridClock_.paused = true;
}

void CoffeeFactory::resumeMotion() {
    for (MotionClock* clock : transportClocks()) clock->resume();
    gridClock_.resume();
    soundEvent("conveyor_belt_loop");
}

void CoffeeFactory::aimAt(gfx::PointF point) {
    gun_->aimAt(point);
    // The gun follows the pointer in every state, but the marker shows only during play and over a
    // cell.
    const int index = state() == State::kPlaying ? grid_->cellAt(point) : CoffeeGrid::kNoCell;
    if (index == CoffeeGrid::kNoCell) return hideMarker();

    // The cursor is changed only as the marker appears, not on each move of the mouse.
    // `hideMarker` mirrors this, so it leaves the cursor alone when no marker was showing.
    if (!marker_->visible) setCursor("blank_cursor");
    marker_->visible = true;
    marker_->setPosition(grid_->cellCentre(index));
    refreshMarkerImage();
}

void CoffeeFactory::refreshMarkerImage() {
    const Ingredient* next = feeder_->front();
    markerImage_->texture = next ? next->texture : nullptr;
}

void CoffeeFactory::hideMarker() {
    if (marker_->visible) setCursor(kNormalCursor);
    marker_->visible = false;
}

void CoffeeFactory::shootAt(gfx::PointF point) {
    Ingredient* ingredient = feeder_->takeFront();
    if (!ingredient) return;
    // After `takeFront`, so the marker shows the ingredient that comes next and not the one just
    // fired.
    refreshMarkerImage();
    ingredient->setLayer(kShotLayer);

    const gfx::PointF from = gun_->pivot();
    if (const int index = grid_->cellAt(point); grid_->isFree(index)) {
        // Cell centres are relative to the grid, so its origin is added to get the point in the
        // factory. The target is fixed now, though the belt moves on during the flight.
        const gfx::PointF centre = grid_->cellCentre(index) + grid_->origin;
        shots_.push_back({ingredient, from, centre - from, gfx::distance(from, centre)});
    } else {
        // Off the grid or over a taken cell, the shot flies its full range in the direction of the
        // point.
        shots_.push_back({ingredient, from, shotVector(point, from, kShotRangePx), kShotRangePx});
    }
    runDoAnim(gun_->barrel());
    soundEvent("launch");
}

void CoffeeFactory::advance() {
    const std::uint64_t thisRound = round();
    // Time up ends the round only when the last shot has landed and the last case has arrived.
    // Flights to the hopper are not waited for.
    if (state() == State::kShutDown || (state() == State::kTimeUp && shots_.empty() && cases_->empty())) {
        setState(State::kOver);
    }
    // A changed round number means that the round was restarted during the call. The rest of the
    // step belongs to the old round and is dropped; the same goes for the check after the shots.
    if (round() != thisRound) return;

    tick();
    feeder_->advance(scriptContext().random.choices());
    moveShots();
    if (round() != thisRound) return;

    moveCases();
    moveHopperFlights();
    moveGrid();
    moveBonusTexts();
}

void CoffeeFactory::moveShots() {
    if (!shotClock_.advance(kFactoryStepMs)) return;
    const double step = shotClock_.step(spec_.gunSpeedMs);
    // A script that restarts the round from inside empties the list, which ends the walk.
    for (std::size_t shot = 0; shot < shots_.size();) {
        if (shots_[shot].advance(step) < 1) {
            ++shot;
            continue;
        }
        // Taken before the erase, which makes the flight itself invalid but not the sprite. The
        // flight must leave the list before the ingredient lands or misses, for both can hand the
        // sprite on. The index then stays put, as the next flight has moved into its place.
        Ingredient& ingredient = *shots_[shot].sprite;
        shots_.erase(shots_.begin() + static_cast<std::ptrdiff_t>(shot));
        // Asks for the cell anew, since the belt has moved since the shot. One aimed at a free
        // cell can land in another, or miss.
        if (const int index = grid_->cellAt(ingredient.position()); grid_->isFree(index)) {
            landInGrid(ingredient, index);
        } else {
            onMiss(ingredient);
        }
    }
}

void CoffeeFactory::moveCases() {
    if (cases_->clock.paused) return;
    const ProductLine::Step step = cases_->advance();
    for (int arrived = 0; arrived < step.delivered; ++arrived) {
        ++delivered_;
        countProduct();
    }
    // The first test also guards the division. With a spacing of 500 ms and a time of 2000 ms, the
    // rear case must be past 0.25 of the way.
    const bool hasRoom = spec_.productTimeMs > 0 && step.rearProgress > spec_.productSpacingMs / spec_.productTimeMs;
    // Room is tested first, because `takeSet` uses up the ingredients. At most one case leaves in
    // each step.
    if (hasRoom && hopper_->takeSet()) cases_->launch(0);
}

void CoffeeFactory::moveHopperFlights() {
    if (!flyClock_.advance(kFactoryStepMs)) return;
    const double step = flyClock_.step(kHopperFlightMs);
    for (auto flight = hopperFlights_.begin(); flight != hopperFlights_.end();) {
        if (flight->advance(step) < 1) {
            ++flight;
            continue;
        }
        // The kind must be read before the next line destroys the sprite.
        hopper_->receive(flight->sprite->kind());
        gridLayer_->removeChild(flight->sprite);
        flight = hopperFlights_.erase(flight);
    }
}

std::optional<gfx::PointF> CoffeeFactory::autoplayTarget() {
    // Waits until no shot is in flight, so that `bestCellFor` sees the result of the last one.
    if (!isInPlay() || !feeder_->isReady() || !shots_.empty()) return std::nullopt;
    if (gridClock_.phase(spec_.rowTimeMs) > kLastSafePhase) return std::nullopt;
    const int index = grid_->bestCellFor(feeder_->front()->kind());
    if (index == CoffeeGrid::kNoCell) return std::nullopt;
    return grid_->cellCentre(index) + grid_->origin;
}

std::string CoffeeFactory::describe() const {
    return FactoryWindow::describe() +
           format(" speed=%.2f shots=%zu cases=%zu delivered=%u hopper=%s grid=%d/%d row=%.2f", gridClock_.speed,
                  shots_.size(), cases_->size(), delivered_, hopper_->describe().c_str(), grid_->occupiedCount(),
                  grid_->cellCount(), lastPhase_);
}

}  // namespace kestrel::game
