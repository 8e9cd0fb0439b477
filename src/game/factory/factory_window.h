#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/factory/factory_settings.h"
#include "game/factory_scene.h"
#include "game/scene/sprite_image_cache.h"
#include "sdk/sprite/sprite.h"
#include "ui/open_windows.h"
#include "ui/widgets/hsq_window.h"

struct lua_State;

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game {

/// A timed round at a factory: the countdown and the clock, the score and the misses, the pause and its panel. What
/// moves, and what a click does, is up to the subclass.
///
/// The panel "information" and the buttons "go" and "pause" are looked for under the window's parent. Filling the
/// panel runs Lua, so any pause may come back to find the round started afresh.
class FactoryWindow : public ui::HSQWindow, public FactoryScene {
public:
    enum class State { kIdle, kCountdown, kPlaying, kTimeUp, kShutDown, kOver };

    /// Fills a panel from a script file. `key` names the text that it should show, and may be null.
    using PanelFiller =
        std::function<void(lua_State* L, ui::Window& panel, std::string_view scriptPath, const std::string* key)>;

    /// The key of a pause that has no particular reason.
    static constexpr const char* kPlainPauseKey = "game_paused";

    /// With an empty `panelFiller` the panel is still shown and hidden.
    FactoryWindow(ui::WindowManager& owner, script::ScriptContext& context, PanelFiller panelFiller);
    ~FactoryWindow() override;

    /// The newest one that exists, or null.
    static FactoryWindow* current(const ui::WindowManager& windows);

    void init(const ui::Style& style) override;
    void postChildrenInit(const ui::Style& style) override;
    void draw(ui::DrawContext& context) override;
    void drawOverlay(ui::DrawContext& context) override;
    bool onMouseDown(int x, int y) override;
    bool onMouseMove(int x, int y) override;
    bool onKeyDown(const ui::KeyPress& key) override;
    bool onTimer() override;
    sdk::Sprite* rootSprite() override { return &factoryLayer_; }
    std::string describe() const override;

    /// `L` is the thread of the native that asks; the scripts that these set off run on it.
    void start(lua_State* L);
    void pause(lua_State* L, const std::string& key);
    void resume(lua_State* L);
    /// Clears the field and leaves the window paused before its countdown.
    void resetForStart();

    void pauseForWorld() override;
    void tickSprites(double nowMs) override;

    State state() const { return state_; }
    bool isPaused() const { return paused_; }
    /// The bonus is a part of it.
    std::uint32_t score() const { return score_; }
    std::uint32_t bonus() const { return bonus_; }
    std::uint32_t misses() const { return misses_; }
    const FactorySettings& settings() const { return settings_; }

protected:
    /// The names that `setCursor` takes. All but the gun's show the normal picture.
    static constexpr const char* kNormalCursor = "cursor";
    static constexpr const char* kGunCursor = "gun_aimer";

    /// Comes before `state()` changes, and again with the current state on every resume.
    virtual void enterState(State next) = 0;
    /// Clears the field and sets the speed back.
    virtual void resetRound() = 0;
    virtual void pauseMotion() = 0;
    virtual void resumeMotion() = 0;
    /// Points are in the window's coordinates. Only a game in play shoots; the aim follows at all times.
    virtual void shootAt(gfx::PointF point) = 0;
    virtual void aimAt(gfx::PointF point) = 0;
    /// The speed factor that a miss lowers.
    virtual double& speedClock() = 0;
    virtual const char* missPauseKey() const = 0;
    virtual const char* gameOverScript() const = 0;
    /// One step of `kFactoryStepMs`, in which it must call `tick` once.
    virtual void advance() = 0;
    virtual const char* introSound() const = 0;

    /// For the subclass to call as it enters `State::kOver`.
    virtual void showGameOver();
    virtual void soundEvent(std::string_view event);
    /// The last thing that a pause does.
    virtual void onPause(lua_State* /*L*/, const std::string& /*key*/) {}

    /// Also makes this the open factory. Reading a style may run scripts, which must not find one without its parts.
    void applySettings(const FactorySettings& newSettings);
    void buildTimerSprites();

    void setState(State next);
    bool isInPlay() const { return state_ == State::kPlaying && !paused_; }
    /// Changes with every reset, so that a step can tell that a script has swept its sprites away.
    std::uint64_t round() const { return round_; }
    /// One step of the countdown or the game clock.
    void tick();
    void addScore(std::uint32_t points, bool isBonus);
    /// Scores a product that has reached its box.
    void countProduct();
    /// Parks a lost ingredient, which is a child of the factory layer. May run Lua.
    void onMiss(sdk::Sprite& ingredient);

    void setChildText(std::string_view childName, const std::string& text);
    void setButtons(bool showGo, bool showPause);
    void setCursor(const char* cursorName);
    /// Starts the function "DoAnim" of the sprite's sheet, when it has one.
    void runDoAnim(sdk::Sprite& sprite);

    script::ScriptContext& scriptContext() const { return context_; }
    /// The thread that is inside `start` or `resume`, else the main one.
    lua_State* luaThread() const;
    SpriteImageCache& images() { return images_; }
    /// Drawn over the child windows.
    sdk::Sprite& factoryLayer() { return factoryLayer_; }

private:
    void startTimer();
    void holdGameAudio(bool held) const;
    ui::Window* findNeighbour(std::string_view neighbourName) const;
    void showPanel(lua_State* L, std::string_view scriptPath, const std::string* key);

    void resetClockText();
    void tickCountdown();
    void tickGameClock();

    void parkMiss(sdk::Sprite& ingredient);
    void shutDown();

    script::ScriptContext& context_;
    PanelFiller panelFiller_;
    SpriteImageCache images_;
    FactorySettings settings_;

    sdk::Sprite backLayer_{0, "back"};
    sdk::Sprite factoryLayer_{0, "factory"};
    sdk::Sprite* timerFace_ = nullptr;
    sdk::Sprite* timerHand_ = nullptr;
    std::vector<sdk::Sprite*> missedSprites_;

    State state_ = State::kIdle;
    bool paused_ = false;
    std::uint64_t round_ = 0;
    std::uint32_t score_ = 0;
    std::uint32_t bonus_ = 0;
    std::uint32_t misses_ = 0;
    /// What is left of the countdown and the game time together.
    int clockMs_ = 0;

    lua_State* callerLua_ = nullptr;
    std::string cursorName_ = kNormalCursor;
    std::optional<ui::OpenWindows::Entry> open_;
};

}  // namespace kestrel::game
