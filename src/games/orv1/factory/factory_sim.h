#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gfx/geometry.h"

namespace kestrel::game::orv1 {

/// The settings of one factory, from its window description. The constructor of `FactorySim` applies the limits.
struct FactoryType {
    int trayCount = 7;
    /// Milliseconds between two fed ingredients.
    int ingredientRate = 350;
    /// The speed is multiplied by it for every filled tray.
    double speedup = 1.1;
    /// The speed at the start, and the one that misses fall back towards.
    double startspeed = 1.0;
    double maxspeed = 8.0;
    /// How many of ingredient i a tray needs.
    std::vector<int> recipeCounts;
    /// The first miss pauses the round and asks for the keeper's remark.
    bool firstMiss = false;
};

inline constexpr int kMinTrays = 1;
inline constexpr int kMaxTrays = 64;
inline constexpr int kMaxRecipeCount = 16;
/// A template slot that holds no ingredient.
inline constexpr int kEmptySlot = 99;
inline constexpr int kAllowedMisses = 8;

/// A 150 pixel square around the tray's centre, which travels with the wheel.
struct FactoryTray {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    /// One per template slot: `kEmptySlot` or the ingredient placed there.
    std::vector<int> slots;
    int filled = 0;
    /// Time since the arm emptied the tray; -1 when it never did.
    double powerupMs = -1;

    /// The integer means of the edges.
    gfx::PointI centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
};

struct BeltItem {
    int ingredient = 0;
    /// Pixels along the feed belt, 0 to 571.
    int position = 0;
};

struct FactoryShot {
    int x = 0;
    int y = 0;
    /// A unit direction.
    float dx = 0;
    float dy = 0;
    int ingredient = 0;
};

enum class FactoryState : int { kIdle = 0, kCountdown, kPlaying, kPaused, kTimeUp, kOver };

enum class FactoryEventKind : int {
    kCountdownTick = 0,
    kPlayBegins,
    kTimeWarning,
    kTimeUp,
    kShot,
    kIngredientLanded,
    kTrayComplete,
    kMiss,
    kArmSnatch,
    kProductsDelivered,
    kPowerup,
    kProductionOver,
    kPauseChanged,
    kFirstMiss,
};

struct FactoryEvent {
    FactoryEventKind kind{};
    int arg = 0;

    bool operator==(const FactoryEvent&) const = default;
};

/// The sound that an event stands for; empty for those that have none.
std::string factoryEventSound(const FactoryEvent& event);

/// The rating of a round that ran its time, from the products delivered against those the feed allowed.
std::string factoryVerdict(int delivered, int templateSize, int ingredientRate);

/// A precise point, for the wheel's geometry.
struct WheelPoint {
    double x = 0;
    double y = 0;
};

/// The first game's factory: a wheel of trays turning about a gun at (300, 300), a belt that feeds the gun, shots that
/// fly straight, an arm that empties full trays into products, a one-minute clock, eight misses and a verdict. It
/// knows no window: it is stepped every 10 ms and tells what happened through its events.
class FactorySim {
public:
    static constexpr int kStepMs = 10;
    static constexpr double kGunX = 300;
    static constexpr double kGunY = 300;

    /// `random` gives 0 to 32767; the feed queue is shuffled with it.
    FactorySim(FactoryType settings, std::function<int()> random);

    /// Empties everything and makes a new queue; the state goes back to idle.
    void reset();
    /// Starts the countdown with a fresh clock and speed; the trays, the belt, the misses and the queue stay.
    void start();
    void restart();
    void togglePause();
    void aim(float x, float y);
    /// False when no shot leaves: outside play, with an empty gun, or at the gun's own centre.
    bool shoot(float x, float y);
    /// One step of `kStepMs`.
    void step();
    /// The events since the last call, oldest first.
    std::vector<FactoryEvent> takeEvents();

    /// The time left, as "m:ss".
    std::string clockText() const;
    /// Where the centre of tray `i` is with the wheel at `angle`.
    WheelPoint trayCentre(std::size_t i, double angle) const;
    /// Where to fire so that the shot meets the fullest tray that still takes the loaded ingredient.
    std::optional<gfx::PointF> autoplayTarget() const;
    /// -1 while the arm rests, else 0 to 7.
    double armPhase() const;
    static double upperArmOffset(double phase);
    static double lowerArmOffset(double phase);

    const FactoryType& settings() const { return settings_; }
    /// The ingredient of each slot of a tray.
    const std::vector<int>& recipeTemplate() const { return template_; }
    const std::vector<int>& queue() const { return queue_; }
    const std::vector<FactoryTray>& trays() const { return trays_; }
    const std::vector<BeltItem>& belt() const { return belt_; }
    const std::vector<FactoryShot>& shots() const { return shots_; }
    const std::vector<int>& misses() const { return misses_; }
    /// Positions on the out-belt.
    const std::vector<double>& products() const { return products_; }
    FactoryState state() const { return state_; }
    int elapsedMs() const { return elapsed_; }
    int productCount() const { return count_; }
    double speed() const { return speed_; }
    double wheelAngle() const { return wheelAngle_; }
    /// -1 for an empty gun.
    int loaded() const { return loaded_; }
    int feedClockMs() const { return feedClock_; }
    int countdown() const { return countdown_; }
    bool countdownActive() const { return countdownActive_; }
    double gunAngle() const { return gunAngle_; }
    /// Time since the last shot; -1 before the first.
    double shotMs() const { return shotMs_; }
    /// Empty until the round is over.
    const std::string& verdict() const { return verdict_; }

    bool isTrayFull(const FactoryTray& tray) const;

private:
    void emit(FactoryEventKind kind, int arg = 0) { events_.push_back({kind, arg}); }
    void buildQueue();
    void layOutTrays();
    void stepClocks();
    void stepCountdown(int& dt);
    void turnWheel(int dt);
    void feed(int dt);
    void moveShots(int dt);
    void resolveShots();
    void completeTray(std::size_t i);
    void moveProducts(int dt);
    void finish(bool shutDown);
    void enterPause();

    FactoryType settings_;
    std::function<int()> random_;
    std::vector<int> template_;
    std::vector<int> queue_;
    std::vector<FactoryTray> trays_;
    std::vector<BeltItem> belt_;
    std::vector<FactoryShot> shots_;
    std::vector<int> misses_;
    std::vector<double> products_;
    std::vector<FactoryEvent> events_;
    FactoryState state_ = FactoryState::kIdle;
    FactoryState stateBeforePause_ = FactoryState::kIdle;
    int elapsed_ = 0;
    int count_ = 0;
    double speed_ = 1;
    double slowdown_ = 0;
    double wheelAngle_ = 0;
    int loaded_ = -1;
    int feedClock_ = 0;
    int nextFeed_ = 0;
    int countdown_ = 3;
    bool countdownActive_ = false;
    bool armActive_ = false;
    int armTime_ = 0;
    float aimX_ = 0;
    float aimY_ = 1;
    double gunAngle_ = 4.71238898038469;
    double shotMs_ = -1;
    std::string verdict_;
};

}  // namespace kestrel::game::orv1
