#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/factory/coffee_grid.h"
#include "game/factory/coffee_hopper.h"
#include "game/factory/coffee_spec.h"
#include "game/factory/factory_window.h"
#include "game/factory/flight.h"
#include "game/factory/gun.h"
#include "game/factory/ingredient_feeder.h"
#include "game/factory/product_line.h"

namespace kestrel::game {

/// The player shoots ingredients onto a moving belt. Three of a kind in a line send their whole group to the hopper,
/// which packs a case whenever it has one of each.
class CoffeeFactory final : public FactoryWindow {
public:
    using FactoryWindow::FactoryWindow;

    std::string_view typeName() const override { return "CoffeeFactory"; }
    void init(const ui::Style& style) override;
    std::optional<gfx::PointF> autoplayTarget() override;
    std::string describe() const override;

private:
    static constexpr const char* kStopBeltSound = "Stop_conveyor_belt_loop";

    struct BonusText {
        sdk::Sprite* sprite;
        /// Where it appeared.
        float y;
        double ageMs = 0;
    };

    void enterState(State next) override;
    void resetRound() override;
    void pauseMotion() override;
    void resumeMotion() override;
    void shootAt(gfx::PointF point) override;
    void aimAt(gfx::PointF point) override;
    double& speedClock() override { return gridClock_.speed; }
    const char* missPauseKey() const override { return "coffee_first_missed"; }
    const char* gameOverScript() const override { return "ui/chocolate_gameover.lua"; }
    void advance() override;
    const char* introSound() const override { return "coffee_making_game_intro"; }

    void buildHopper();
    void buildCaseLine();
    void buildBelt();

    /// All but the grid's.
    std::array<MotionClock*, 4> transportClocks();
    void stopBelt();
    void finish();
    void emptyHopper();

    void refreshMarkerImage();
    void hideMarker();

    void moveShots();
    void moveCases();
    void moveHopperFlights();

    void landInGrid(Ingredient& ingredient, int index);
    void scoreMatch(const std::vector<ClearedSlot>& cleared);
    void showBonus(int points, const std::vector<ClearedSlot>& cleared);
    void moveBonusTexts();
    void moveGrid();
    void shiftGrid();
    Ingredient* makeCellSprite(const std::string& kind);

    CoffeeSpec spec_;
    /// These five, and the sprites, are made by `init`.
    std::optional<IngredientFeeder> feeder_;
    std::optional<CoffeeHopper> hopper_;
    std::optional<ProductLine> cases_;
    std::optional<CoffeeGrid> grid_;
    std::optional<Gun> gun_;

    /// Moves with the grid, and holds all that lies on the belt or comes from it.
    sdk::Sprite* gridLayer_ = nullptr;
    std::array<sdk::Sprite*, 2> seams_{};
    /// On the cell that is aimed at, with a ghost of the next ingredient.
    sdk::Sprite* marker_ = nullptr;
    sdk::Sprite* markerImage_ = nullptr;

    /// Its speed is the speed of the game.
    MotionClock gridClock_;
    double lastPhase_ = 0;
    MotionClock shotClock_;
    std::vector<Flight> shots_;
    MotionClock flyClock_;
    std::vector<Flight> hopperFlights_;
    std::vector<BonusText> bonusTexts_;
    std::uint32_t delivered_ = 0;
};

}  // namespace kestrel::game
