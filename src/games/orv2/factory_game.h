#pragma once

#include <optional>

#include "game/factory/chocolate_factory.h"

namespace kestrel::game::orv2 {

/// What a round scored: per cent of the best score that the conveyor allows, -1 once every miss point is taken, and 0
/// when nothing can be made.
double factoryPerformance(std::uint32_t score, std::uint32_t misses, std::size_t missPoints, double gameTimeMs,
                          double ingredientRateMs, int recipeSize, bool colorMode);

/// The second game's chocolate factory. It makes no panels of its own: its pauses and its end call the Lua globals
/// `MinigamePause`, `MinigameWarn`, `MinigameColor` and `MinigameEnd`, and it waits, paused, for the first
/// `ResumeMinigame`. Its sprites lie under its child windows.
class FactoryGame final : public ChocolateFactory {
public:
    FactoryGame(ui::WindowManager& owner, script::ScriptContext& context);
    ~FactoryGame() override;

    /// The open factory window when it is this game's.
    static FactoryGame* current(const ui::WindowManager& windows);

    /// Per cent of the best reachable score, which may exceed 100; -1 after a shut-down.
    double performance() const;
    bool started() const { return started_; }

    /// The first call starts the round; later ones resume it until it is over.
    void resumeMinigame(lua_State* L);
    void pauseMinigame(lua_State* L);
    void resetMinigame();

    std::string_view typeName() const override { return "FactoryGame"; }
    void init(const ui::Style& style) override;
    void draw(ui::DrawContext& context) override;
    void drawOverlay(ui::DrawContext& /*context*/) override {}
    std::string describe() const override;

protected:
    ChocolateSpec spec(const ui::Style& style) const override;
    const char* missPauseKey() const override { return "factory_waste"; }
    void showGameOver() override;
    void soundEvent(std::string_view event) override;
    void onPause(lua_State* L, const std::string& key) override;
    void onColorStart() override;

private:
    /// Calls the global function of that name, with the number when there is one, and reports what goes wrong.
    void callLuaGlobal(lua_State* L, const char* function, std::optional<double> argument = std::nullopt);

    bool started_ = false;
    bool colorWarnPending_ = false;
    bool colorMode_ = false;
    int recipeSize_ = 0;
    double ingredientRateMs_ = 250;
};

}  // namespace kestrel::game::orv2
