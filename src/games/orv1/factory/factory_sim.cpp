/*
 * Runs one round of the tray game in 10 ms steps and draws nothing itself. An unpaused step
 * advances the clocks first, then, as the state allows, the countdown, wheel, shots, belt and
 * products. Ingredients pass from the shuffled queue to the belt, into the gun, out as shots and
 * into tray slots; full trays become products, whose count decides the verdict. Most stages read
 * or change the shared state and wheel speed, so their order within a step matters. What happened
 * is queued as events until takeEvents collects them. An idle round neither turns nor feeds until
 * start is called.
 */
#include "games/orv1/factory/factory_sim.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/format.h"
#include "base/numbers.h"

namespace kestrel::game::orv1 {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Sets the length of play and also, divided by the feed rate, how many ingredients the queue and
// the verdict reckon with.
constexpr int kRoundMs = 60000;
constexpr int kCountdownMs = 2400;
constexpr int kWarningMs = 8000;
constexpr double kWheelRadius = 225;
constexpr int kTrayHalf = 75;
constexpr int kTraySize = 150;
/// A tray is emptied when its top edge rises past this line, where the arm reaches it.
constexpr int kArmLine = 252;
/// The squared distance within which a shot reaches a tray's centre.
constexpr int kHitDistanceSquared = 5881;
constexpr int kBeltEnd = 571;
constexpr double kProductStart = 300;
constexpr double kProductEnd = 516;
// Compared with seven times the arm's time, so the arm stops at 1143, as 1143 * 7 is 8001. Its
// phase has by then stood at 7 since time 1000.
constexpr int kArmDoneTime = 8000;
// The wheel turns at least this fast once time is up, so that a waiting full tray reaches the arm
// within one turn of 6 seconds.
constexpr double kTimeUpSpeed = 5;
constexpr int kStopSteps = 300;

// One entry for each whole phase from 0 to 7. The last is 0, which is also the offset of a resting
// arm, so nothing jumps when the arm stops.
constexpr std::array<double, 8> kUpperArm{-60, -110, -90, -75, -60, -50, -30, 0};
constexpr std::array<double, 8> kLowerArm{-45, -100, -80, -65, -50, -40, -20, 0};

// Interpolates between neighbouring entries: phase 1.5 in the upper table lies halfway between
// -110 and -90 and gives -100. From 7 on, both indices are 7, so the difference is 0 and the last
// entry holds.
double armOffset(const std::array<double, 8>& table, double phase) {
    if (phase < 0) return 0;
    const int k = static_cast<int>(std::min(phase, 7.0));
    const int next = std::min(k + 1, 7);
    return table[k] + (table[next] - table[k]) * (phase - k);
}

FactoryType withLimits(FactoryType settings) {
    settings.trayCount = std::clamp(settings.trayCount, kMinTrays, kMaxTrays);
    // The rate is a divisor in buildQueue and the increment of the loop in feed, which would not
    // end with 0.
    if (settings.ingredientRate <= 0) settings.ingredientRate = 350;
    for (int& count : settings.recipeCounts) count = std::clamp(count, 0, kMaxRecipeCount);
    return settings;
}

}  // namespace

// The miss and landing numbers are padded to two digits, so a third miss gives
// "ingredient_failure_03". The return after the switch covers values that name no enumerator.
std::string factoryEventSound(const FactoryEvent& event) {
    switch (event.kind) {
        case FactoryEventKind::kCountdownTick: return "countdown_tick";
        case FactoryEventKind::kPlayBegins: return "minigame_starting_bell";
        case FactoryEventKind::kTimeWarning: return "warning_bell";
        case FactoryEventKind::kTimeUp: return "mini_game_production_over";
        case FactoryEventKind::kShot: return "minigame_load_launch";
        case FactoryEventKind::kIngredientLanded:
            return format("ingredient_success_%02u", static_cast<unsigned>(event.arg));
        case FactoryEventKind::kTrayComplete: return "template_complete";
        case FactoryEventKind::kMiss: return format("ingredient_failure_%02u", static_cast<unsigned>(event.arg));
        case FactoryEventKind::kArmSnatch: return "factory_snatch";
        case FactoryEventKind::kProductsDelivered: return "template_success";
        case FactoryEventKind::kPowerup: return "powerup";
        case FactoryEventKind::kProductionOver: return "factory_shut_down";
        case FactoryEventKind::kPauseChanged:
        case FactoryEventKind::kFirstMiss: return {};
    }
    return {};
}

FactorySim::FactorySim(FactoryType settings, std::function<int()> random)
    : settings_(withLimits(std::move(settings))), random_(std::move(random)), speed_(settings_.startspeed) {
    // Expands counts into slots: counts of 2, 0, 1 become the template 0, 0, 2. This must precede
    // reset, which sizes the tray slots and the queue by the template.
    for (std::size_t i = 0; i < settings_.recipeCounts.size(); ++i) {
        template_.insert(template_.end(), static_cast<std::size_t>(settings_.recipeCounts[i]), static_cast<int>(i));
    }
    reset();
}

// Leaves the clock, speed, wheel angle and uncollected events as they are; start sets the first
// three afresh. A firstMiss setting that has been used up is not restored either.
void FactorySim::reset() {
    trays_.assign(static_cast<std::size_t>(settings_.trayCount), FactoryTray{});
    for (FactoryTray& tray : trays_) tray.slots.assign(template_.size(), kEmptySlot);
    belt_.clear();
    misses_.clear();
    shots_.clear();
    products_.clear();
    loaded_ = -1;
    countdownActive_ = false;
    armActive_ = false;
    shotMs_ = -1;
    layOutTrays();
    state_ = FactoryState::kIdle;
    stateBeforePause_ = FactoryState::kIdle;
    buildQueue();
    verdict_.clear();
}

void FactorySim::start() {
    // A start while paused is a resume as well, so that whoever holds the pause lets go of it.
    const bool wasPaused = state_ == FactoryState::kPaused;
    speed_ = settings_.startspeed;
    slowdown_ = 0;
    wheelAngle_ = 0;
    elapsed_ = 0;
    count_ = 0;
    feedClock_ = 0;
    nextFeed_ = 0;
    loaded_ = -1;
    countdown_ = 3;
    countdownActive_ = true;
    verdict_.clear();
    layOutTrays();
    state_ = FactoryState::kCountdown;
    if (wasPaused) emit(FactoryEventKind::kPauseChanged, 0);
}

// The pause is noted before reset, which sets the state to idle and so hides it from start. The
// resume event is therefore sent once, from here.
void FactorySim::restart() {
    const bool wasPaused = state_ == FactoryState::kPaused;
    reset();
    start();
    if (wasPaused) emit(FactoryEventKind::kPauseChanged, 0);
}

void FactorySim::togglePause() {
    if (state_ == FactoryState::kOver) return;
    if (state_ == FactoryState::kPaused) {
        state_ = stateBeforePause_;
        emit(FactoryEventKind::kPauseChanged, 0);
    } else {
        enterPause();
    }
}

// Must not be called while already paused: the remembered state would become kPaused itself, and
// togglePause could not leave it.
void FactorySim::enterPause() {
    stateBeforePause_ = state_;
    state_ = FactoryState::kPaused;
    emit(FactoryEventKind::kPauseChanged, 1);
}

void FactorySim::aim(float x, float y) {
    float dx = x - static_cast<float>(kGunX);
    float dy = y - static_cast<float>(kGunY);
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0) {
        dx /= length;
        dy /= length;
    }
    aimX_ = dx;
    aimY_ = dy;
    const double angle = std::acos(std::clamp(static_cast<double>(aimY_), -1.0, 1.0));
    // The arccosine covers only 0 to pi, so the sign tells the sides apart. Straight down gives 0,
    // right gives -pi/2, left pi/2 and up pi.
    gunAngle_ = aimX_ > 0 ? -angle : angle;
}

// The gun turns to the target even when the shot is then refused for want of a direction; the
// ingredient stays loaded in that case.
bool FactorySim::shoot(float x, float y) {
    if (loaded_ < 0 || state_ != FactoryState::kPlaying) return false;
    aim(x, y);
    // A shot without a direction would hang at the gun for ever, and the round could never end.
    if (aimX_ == 0 && aimY_ == 0) return false;
    emit(FactoryEventKind::kShot);
    shots_.push_back({static_cast<int>(kGunX), static_cast<int>(kGunY), aimX_, aimY_, loaded_});
    loaded_ = -1;
    shotMs_ = 0;
    return true;
}

std::vector<FactoryEvent> FactorySim::takeEvents() {
    std::vector<FactoryEvent> taken = std::move(events_);
    events_.clear();
    return taken;
}

// On the step that ends the countdown, stepCountdown replaces dt with the time left over, so that
// the stages after it move only by the part that belongs to play.
void FactorySim::step() {
    int dt = kStepMs;
    if (state_ != FactoryState::kPaused) stepClocks();
    if (state_ == FactoryState::kCountdown) stepCountdown(dt);

    const bool turning = state_ == FactoryState::kCountdown || state_ == FactoryState::kPlaying ||
                         state_ == FactoryState::kTimeUp || state_ == FactoryState::kOver;
    if (turning) {
        turnWheel(dt);
        // Hits are tested after the wheel has turned and again after the shots have moved, since
        // either movement can bring a shot within reach of a tray.
        if (state_ != FactoryState::kOver) resolveShots();
    }
    if (state_ == FactoryState::kPlaying || state_ == FactoryState::kTimeUp) {
        moveShots(dt);
        // The belt runs only while the gun is empty; a loaded ingredient holds up the ones behind
        // it.
        if (loaded_ < 0) feed(dt);
        if (state_ != FactoryState::kOver) resolveShots();
    }
    if (state_ != FactoryState::kPaused) moveProducts(dt);

    // After time is up the round waits for flying shots and for products still on their way, so
    // that they count towards the verdict.
    if (state_ == FactoryState::kTimeUp && shots_.empty() && products_.empty()) {
        // A full tray must first be carried to the arm.
        if (std::ranges::any_of(trays_, [this](const FactoryTray& tray) { return isTrayFull(tray); })) return;
        finish(false);
    }
}

void FactorySim::stepClocks() {
    const int old = elapsed_;
    elapsed_ += kStepMs;
    speed_ -= slowdown_;
    // The slowdown is cleared with the speed, so the wheel comes to rest at exactly 0.
    if (speed_ < 0) speed_ = slowdown_ = 0;
    // True for one step only, the one that takes the clock from 52000 to 52010.
    if (state_ != FactoryState::kOver && kRoundMs - kStepMs - old < kWarningMs && kRoundMs - old >= kWarningMs) {
        emit(FactoryEventKind::kTimeWarning);
    }
    if (armActive_) {
        // The speeds come from the style unbounded, so the arm's time holds at the ends of an int.
        armTime_ = saturatingAdd(armTime_, saturate(speed_ * kStepMs));
        if (std::int64_t{armTime_} * 7 >= kArmDoneTime) armActive_ = false;
    }
    // Checked before the time limit: if both fall in one step, the state is already kOver and no
    // time-up event follows.
    if (misses_.size() >= kAllowedMisses && state_ != FactoryState::kOver) finish(true);
    if (elapsed_ > kRoundMs && state_ == FactoryState::kPlaying) {
        emit(FactoryEventKind::kTimeUp);
        state_ = FactoryState::kTimeUp;
        speed_ = std::max(speed_, kTimeUpSpeed);
    }
    if (shotMs_ >= 0) shotMs_ += kStepMs;
    for (FactoryTray& tray : trays_) {
        if (tray.powerupMs >= 0) tray.powerupMs += kStepMs;
    }
}

void FactorySim::stepCountdown(int& dt) {
    if (elapsed_ >= kCountdownMs) {
        emit(FactoryEventKind::kPlayBegins);
        // The same clock timed the countdown, so its length is taken off to let play begin at the
        // remainder.
        elapsed_ -= kCountdownMs;
        dt = elapsed_;
        countdownActive_ = false;
        state_ = FactoryState::kPlaying;
        nextFeed_ = 0;
        return;
    }
    countdown_ = (kCountdownMs - elapsed_) / 1000 + 1;
    // Compares the number with that of the step before. From 2400 ms this ticks at 410, when 3
    // becomes 2, and at 1410, when 2 becomes 1; the initial 3 has no tick.
    if (countdown_ != (kCountdownMs + kStepMs - elapsed_) / 1000 + 1) emit(FactoryEventKind::kCountdownTick);
}

void FactorySim::turnWheel(int dt) {
    // At speed 1 a full turn takes 30000 ms. The angle falls, and as y grows downwards, trays rise
    // on the right-hand side.
    wheelAngle_ -= dt * kTwoPi * speed_ / 30000;
    std::vector<int> oldTops;
    oldTops.reserve(trays_.size());
    for (const FactoryTray& tray : trays_) oldTops.push_back(tray.top);
    layOutTrays();
    if (state_ == FactoryState::kOver) return;
    for (std::size_t i = 0; i < trays_.size(); ++i) {
        // The old top is needed to catch the crossing itself. A tray filled when already above the
        // line is not emptied here until it has come round again.
        if (oldTops[i] >= kArmLine && trays_[i].top < kArmLine && isTrayFull(trays_[i])) completeTray(i);
    }
}

void FactorySim::layOutTrays() {
    for (std::size_t i = 0; i < trays_.size(); ++i) {
        const WheelPoint centre = trayCentre(i, wheelAngle_);
        FactoryTray& tray = trays_[i];
        // A NaN or infinite speed leaves the wheel without an angle; its trays then stand at 0.
        tray.left = saturate(centre.x - kTrayHalf);
        tray.top = saturate(centre.y - kTrayHalf);
        tray.right = saturatingAdd(tray.left, kTraySize);
        tray.bottom = saturatingAdd(tray.top, kTraySize);
    }
}

// Spreads the trays evenly over the circle, then rotates by the angle. With 4 trays and angle 0,
// tray 1 lies at (300, 525).
WheelPoint FactorySim::trayCentre(std::size_t i, double angle) const {
    const double t = kTwoPi * static_cast<double>(i) / settings_.trayCount;
    const double c = kWheelRadius * std::cos(t);
    const double s = kWheelRadius * std::sin(t);
    return {kGunX + std::cos(angle) * c - std::sin(angle) * s, kGunY + std::sin(angle) * c + std::cos(angle) * s};
}

// With an empty template, 0 filled slots would equal its size, and the arm would empty trays that
// need nothing.
bool FactorySim::isTrayFull(const FactoryTray& tray) const {
    return !template_.empty() && tray.filled == static_cast<int>(template_.size());
}

void FactorySim::buildQueue() {
    queue_.clear();
    const int n = static_cast<int>(template_.size());
    const int a = n * settings_.trayCount;
    if (a < 1) return;
    const int b = kRoundMs / settings_.ingredientRate;
    // The smallest multiple of a above b. Three slots on 7 trays make a = 21, a rate of 350 makes
    // b = 171, and the length is 192 - 3 = 189.
    const int length = b + a - ((b + a) % a);
    queue_.resize(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) queue_[static_cast<std::size_t>(i)] = template_[static_cast<std::size_t>(i % n)];
    for (int j = 0; j < length; ++j) {
        const int r = random_ ? random_() : 0;
        // Swaps stay within a block of a entries, so each block still holds exactly what one
        // filling of all trays needs. The random number must not be negative, or the index could
        // leave the block.
        const int k = j - (j % a) + (r % a);
        std::swap(queue_[static_cast<std::size_t>(j)], queue_[static_cast<std::size_t>(k)]);
    }
}

void FactorySim::feed(int dt) {
    const int m = dt * 600 / 1200;
    int c = m;
    if (!belt_.empty()) {
        // The belt moves 5 pixels in 10 ms but stops when its front item reaches the end. With the
        // front at 569 it moves 2, and the feed clock below gains 10 + 4 - 10 = 4 ms.
        c = std::min(m, kBeltEnd - belt_.front().position);
        for (BeltItem& item : belt_) item.position += c;
    }
    if (!belt_.empty() && belt_.front().position > kBeltEnd - 1) {
        loaded_ = belt_.front().ingredient;
        belt_.erase(belt_.begin());
    }
    // The clock stands still while the belt cannot move.
    feedClock_ += dt + 2 * c - 2 * m;
    while (feedClock_ >= nextFeed_) {
        if (!queue_.empty()) {
            // An item that was due a little earlier starts as far along as it would have
            // travelled: 4 ms late puts it at 2.
            belt_.push_back({queue_.back(), (feedClock_ - nextFeed_) * 600 / 1200});
            queue_.pop_back();
        }
        // Advances even when the queue has run dry, or the loop would not end.
        nextFeed_ += settings_.ingredientRate;
    }
}

void FactorySim::moveShots(int dt) {
    // Whole pixels, as the game moves its shots.
    const int pixels = dt * 1200 / 1000;
    const auto f = static_cast<float>(pixels);
    bool firstMissHappened = false;
    for (auto shot = shots_.begin(); shot != shots_.end();) {
        // A step is 12 pixels, and the cut to whole numbers favours up and left: a diagonal offset
        // of 8.49 takes 300 to 308 one way and to 291 the other.
        shot->x = static_cast<int>(static_cast<float>(shot->x) + f * shot->dx);
        shot->y = static_cast<int>(static_cast<float>(shot->y) + f * shot->dy);
        if (shot->x >= 0 && shot->y >= 0 && shot->x <= 800 && shot->y <= 600) {
            ++shot;
            continue;
        }
        // Past the eighth a miss tells nothing: the round shuts down at the next step anyway.
        const int number = static_cast<int>(misses_.size()) + 1;
        if (number <= kAllowedMisses) emit(FactoryEventKind::kMiss, number);
        misses_.push_back(shot->ingredient);
        if (settings_.firstMiss) firstMissHappened = true;
        // Halves the distance to the starting speed: with a start of 1, speed 2 falls to 1.5.
        speed_ = (speed_ - settings_.startspeed) * 0.5 + settings_.startspeed;
        shot = shots_.erase(shot);
    }
    // Waits until the loop has dealt with all shots, so that two leaving in the same step cause
    // one pause.
    if (!firstMissHappened) return;
    if (state_ != FactoryState::kIdle && state_ != FactoryState::kPaused && state_ != FactoryState::kOver) {
        enterPause();
    }
    settings_.firstMiss = false;
    emit(FactoryEventKind::kFirstMiss);
}

// A shot lands in the first free slot for its ingredient. If the tray has none, or is full, the
// shot flies on and may still hit another tray or leave the field.
void FactorySim::resolveShots() {
    const int n = static_cast<int>(template_.size());
    for (FactoryTray& tray : trays_) {
        for (auto shot = shots_.begin(); shot != shots_.end();) {
            if (isTrayFull(tray)) break;
            const gfx::PointI centre = tray.centre();
            const int dx = shot->x - centre.x;
            const int dy = shot->y - centre.y;
            if (dx * dx + dy * dy > kHitDistanceSquared) {
                ++shot;
                continue;
            }
            std::size_t slot = 0;
            while (slot < tray.slots.size() &&
                   (template_[slot] != shot->ingredient || tray.slots[slot] != kEmptySlot)) {
                ++slot;
            }
            if (slot == tray.slots.size()) {
                ++shot;
                continue;
            }
            if (tray.filled + 1 == n) {
                emit(FactoryEventKind::kTrayComplete);
            } else {
                // Sent before the count goes up, so the first ingredient gives 1; the number stays
                // at 5 from the fifth on.
                emit(FactoryEventKind::kIngredientLanded, std::min(tray.filled, 4) + 1);
            }
            tray.slots[slot] = shot->ingredient;
            tray.filled += 1;
            if (isTrayFull(tray)) speed_ = std::min(settings_.maxspeed, speed_ * settings_.speedup);
            shot = shots_.erase(shot);
        }
    }
    if (trays_.empty() || n == 0) return;
    // Once no tray can take anything more, all are emptied at once instead of waiting for the
    // line. A wheel with a single tray does this each time it fills.
    if (!std::ranges::all_of(trays_, [this](const FactoryTray& tray) { return isTrayFull(tray); })) return;
    emit(FactoryEventKind::kPowerup);
    for (std::size_t i = 0; i < trays_.size(); ++i) completeTray(i);
}

// Restarts the arm if it is already moving, but sends the snatch event only when it was at rest,
// so a full wheel emptied together makes one sound.
void FactorySim::completeTray(std::size_t i) {
    if (!armActive_) emit(FactoryEventKind::kArmSnatch);
    armActive_ = true;
    armTime_ = 0;
    FactoryTray& tray = trays_[i];
    std::ranges::fill(tray.slots, kEmptySlot);
    tray.filled = 0;
    tray.powerupMs = 0;
    products_.push_back(kProductStart);
}

void FactorySim::moveProducts(int dt) {
    // Moves 1.08 pixels in 10 ms, so the 216 pixels to the end take about 2 seconds.
    for (double& position : products_) position += dt * 216.0 / 2000;
    const auto delivered = std::erase_if(products_, [](double position) { return position > kProductEnd; });
    if (delivered == 0) return;
    // Products arriving in one step share a single event, which carries no number; the total is in
    // count_.
    count_ += static_cast<int>(delivered);
    emit(FactoryEventKind::kProductsDelivered);
}

// The verdict is fixed here from the present count, although products on the belt keep moving
// afterwards.
void FactorySim::finish(bool shutDown) {
    state_ = FactoryState::kOver;
    slowdown_ = speed_ / kStopSteps;
    verdict_ = shutDown ? "production_stopped"
                        : factoryVerdict(count_, static_cast<int>(template_.size()), settings_.ingredientRate);
    emit(FactoryEventKind::kProductionOver, shutDown ? 1 : 0);
}

std::string factoryVerdict(int delivered, int templateSize, int ingredientRate) {
    const int n = templateSize;
    if (n <= 0 || ingredientRate <= 0) return "production_low";
    // The number of trays the feed could fill in a round: 60000 / 350 is 171, and 3 slots make
    // that 57. It is 0 when a tray needs more than a round supplies, hence the check before the
    // division.
    const int perTray = kRoundMs / ingredientRate / n;
    if (perTray <= 0) return "production_low";
    const double e = static_cast<double>(delivered) / perTray;
    if (e < 0.11) return "production_low";
    if (e < 0.19) return "production_med";
    // Small recipes need a higher share for the top rating. Of 57 trays with 3 slots, 38 delivered
    // give 0.667 and reach it, while 37 give 0.649 and do not.
    return e >= (n <= 3 ? 0.65 : 0.55) ? "production_awesome" : "production_high";
}

std::string FactorySim::clockText() const {
    // Cuts to whole seconds, so "1:00" shows only at 0 ms and "0:00" already during the last
    // second.
    const int left = elapsed_ > kRoundMs - 1 ? 0 : (kRoundMs - elapsed_) / 1000;
    return format("%d:%02d", left / 60, left % 60);
}

std::optional<gfx::PointF> FactorySim::autoplayTarget() const {
    if (state_ != FactoryState::kPlaying || loaded_ < 0) return std::nullopt;
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < trays_.size(); ++i) {
        const FactoryTray& tray = trays_[i];
        if (isTrayFull(tray)) continue;
        bool takes = false;
        for (std::size_t j = 0; j < tray.slots.size() && !takes; ++j) {
            takes = template_[j] == loaded_ && tray.slots[j] == kEmptySlot;
        }
        // The strict comparison leaves a tie with the lower index.
        if (takes && (!best || tray.filled > trays_[*best].filled)) best = i;
    }
    if (!best) return std::nullopt;
    const double perStep = speed_ * kTwoPi / 3000;
    WheelPoint point = trayCentre(*best, wheelAngle_);
    // Aims ahead of the tray: a shot covers 12 pixels a step, so a centre 225 away is 18.75 steps
    // off, in which the wheel turns 2.25 degrees at speed 1. Each pass takes the distance from the
    // point found before.
    for (int pass = 0; pass < 6; ++pass) {
        const double distance = std::hypot(point.x - kGunX, point.y - kGunY);
        point = trayCentre(*best, wheelAngle_ - (distance / 12) * perStep);
    }
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return std::nullopt;
    return gfx::PointF{static_cast<float>(point.x), static_cast<float>(point.y)};
}

double FactorySim::armPhase() const {
    if (!armActive_) return -1;
    // The product is formed in 64 bits because armTime_ may stand at the end of the int range.
    return std::min(static_cast<double>(std::int64_t{armTime_} * 7) / 1000, 7.0);
}

double FactorySim::upperArmOffset(double phase) {
    return armOffset(kUpperArm, phase);
}

double FactorySim::lowerArmOffset(double phase) {
    return armOffset(kLowerArm, phase);
}

}  // namespace kestrel::game::orv1
