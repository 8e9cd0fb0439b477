/*
 * Takes a round through start, pause, resume, misses and its end. `start` first puts everything
 * into a paused countdown and then lets `resume` set it going, so both ways into play share the
 * same steps. State changes go through `setState`, whose scripts may call back into the window;
 * `round_` tells it whether they began a new round. `callerLua_` holds the Lua thread that made
 * the current call, for use by whatever runs inside it.
 */
#include <algorithm>
#include <utility>

#include "audio/audio.h"
#include "game/factory/factory_window.h"
#include "game/factory/motion_clock.h"
#include "game/scene/scene_sprites.h"
#include "script/script_context.h"
#include "ui/window_manager.h"

namespace kestrel::game {
namespace {

constexpr const char* kPanelName = "information";
constexpr const char* kPauseScript = "ui/game_pause.lua";
constexpr int kMissMarkerLayer = -1;

/// Makes a thread the caller while it lives.
class CallerScope {
public:
    // Keeps the previous caller, so scopes nest: `start` opens one, `resume` opens another inside
    // it, and each puts back what it found.
    CallerScope(lua_State*& caller, lua_State* L) : caller_(caller), outer_(std::exchange(caller, L)) {}
    ~CallerScope() { caller_ = outer_; }
    CallerScope(const CallerScope&) = delete;
    CallerScope& operator=(const CallerScope&) = delete;

private:
    lua_State*& caller_;
    lua_State* outer_;
};

}  // namespace

lua_State* FactoryWindow::luaThread() const {
    return callerLua_ ? callerLua_ : context_.luaThread();
}

void FactoryWindow::resetForStart() {
    // Tells a `setState` that is still running further up the stack that its round is gone.
    ++round_;
    clockMs_ = saturatingAdd(settings_.gameTimeMs, settings_.countdownMs);
    score_ = 0;
    bonus_ = 0;
    misses_ = 0;
    // Set before `pause`, which holds the game audio only when the state is not idle. It is set
    // directly, without `enterState`; `start` enters the countdown afterwards.
    state_ = State::kCountdown;
    resetRound();
    // Stops the motion and the timer, and leaves `paused_` true, without which the `resume` in
    // `start` would return early.
    pause(luaThread(), kPlainPauseKey);

    for (const sdk::Sprite* missed : missedSprites_) factoryLayer_.removeChild(missed);
    missedSprites_.clear();
    setChildText(settings_.scoreWindow, "0");
    resetClockText();
    soundEvent(introSound());
    setButtons(false, false);
}

void FactoryWindow::start(lua_State* L) {
    const CallerScope scope(callerLua_, L);
    resetForStart();
    startTimer();
    setState(State::kCountdown);
    resume(L);
}

void FactoryWindow::pause(lua_State* L, const std::string& key) {
    setCursor(kNormalCursor);
    if (paused_) return;
    // Set before the panel and `onPause` run, so a further `pause` from inside them changes
    // nothing but the cursor.
    paused_ = true;
    if (state_ != State::kIdle) holdGameAudio(true);
    setButtons(true, false);
    pauseMotion();
    manager.removeTimer(id);
    showPanel(L, kPauseScript, &key);
    onPause(L, key);
}

void FactoryWindow::pauseForWorld() {
    pause(luaThread(), kPlainPauseKey);
}

void FactoryWindow::resume(lua_State* L) {
    const CallerScope scope(callerLua_, L);
    setCursor(kGunCursor);
    if (!paused_) return;
    // The click on "go" has taken the keyboard away.
    if (modalRoot() == manager.topModal()) manager.setFocus(id);
    setButtons(false, true);
    if (ui::Window* panel = findNeighbour(kPanelName)) panel->setVisible(false);
    resumeMotion();
    startTimer();
    setState(state_);
    paused_ = false;
    holdGameAudio(false);
}

void FactoryWindow::setState(State next) {
    // If round 4 ends and a script calls `start`, `round_` is 5 on return, and the countdown state
    // set by the new round stays. Until `enterState` returns, `state_` still holds the old state.
    const std::uint64_t thisRound = round_;
    enterState(next);
    // The game-over script may have begun another round, which must not be over too.
    if (round_ == thisRound) state_ = next;
}

void FactoryWindow::startTimer() {
    manager.addTimer(id, kFactoryStepMs, true);
}

void FactoryWindow::holdGameAudio(bool held) const {
    if (settings_.pauseGameAudio && context_.audio) context_.audio->setGamePaused(held);
}

void FactoryWindow::showPanel(lua_State* L, std::string_view scriptPath, const std::string* key) {
    ui::Window* panel = findNeighbour(kPanelName);
    if (!panel) return;
    if (panelFiller_) panelFiller_(L, *panel, scriptPath, key);
    panel->setVisible(true);
}

void FactoryWindow::showGameOver() {
    showPanel(luaThread(), gameOverScript(), nullptr);
    setButtons(false, false);
}

void FactoryWindow::addScore(std::uint32_t points, bool isBonus) {
    score_ += points;
    if (isBonus) bonus_ += points;
    setChildText(settings_.scoreWindow, std::to_string(score_));
}

void FactoryWindow::countProduct() {
    addScore(1, false);
    soundEvent("chocolate_counted");
}

void FactoryWindow::onMiss(sdk::Sprite& ingredient) {
    // Must come before the count goes up, since `misses_` is the index of the next free miss
    // point: the first miss takes point 0.
    parkMiss(ingredient);
    ++misses_;
    const bool isLast = misses_ == settings_.missPoints.size();
    double& speed = speedClock();
    if (settings_.missHalvesSpeedup) {
        // Halves only the part above normal speed: 2 becomes 1.5, then 1.25. The other mode halves
        // the whole speed but stops at 1, so 3 becomes 1.5, then 1.
        speed = (speed - 1) / 2 + 1;
        soundEvent(isLast ? "snatch" : "ingredient_failure_" + std::to_string(misses_ + 1));
    } else if (isLast) {
        return shutDown();
    } else {
        speed = std::max(speed / 2, 1.0);
        soundEvent("ingredient_failure_" + std::to_string(misses_));
    }

    if (settings_.warnOnMiss && misses_ == 1) {
        pause(luaThread(), missPauseKey());
    } else if (isLast) {
        shutDown();
    }
}

void FactoryWindow::parkMiss(sdk::Sprite& ingredient) {
    // Listed even when no miss point is left, because `resetForStart` removes the sprites in this
    // list from `factoryLayer_`.
    missedSprites_.push_back(&ingredient);
    if (misses_ >= settings_.missPoints.size()) return;
    ingredient.scale = settings_.missScale;
    ingredient.setPosition(settings_.missPoints[misses_]);
    if (!settings_.missMarkerImage.empty()) {
        addPicture(ingredient, kMissMarkerLayer, "miss_marker", images_.texture(settings_.missMarkerImage));
    }
}

void FactoryWindow::shutDown() {
    setState(State::kShutDown);
    // The blank is in the games' own event tables.
    soundEvent("ingredient_failure_factory shutdown");
}

}  // namespace kestrel::game
