#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/factory/chocolate_machine.h"
#include "game/factory/chocolate_tray.h"
#include "game/factory/factory_window.h"
#include "game/factory/flight.h"
#include "game/factory/gun.h"
#include "game/factory/ingredient_feeder.h"
#include "game/factory/product_line.h"

namespace kestrel::game {

/// The player shoots ingredients into circling trays. A full tray becomes a product when it passes the machine; one
/// whose ingredients share a colour does so at once, and pays a bonus.
class ChocolateFactory : public FactoryWindow {
public:
    using FactoryWindow::FactoryWindow;

    std::string_view typeName() const override { return "ChocolateFactory"; }
    void init(const ui::Style& style) override;
    std::optional<gfx::PointF> autoplayTarget() override;
    std::string describe() const override;

    const std::vector<ChocolateTray*>& trays() const { return trays_; }

protected:
    virtual ChocolateSpec spec(const ui::Style& style) const { return readChocolateSpec(style); }
    /// A tray was completed in one colour. It may run Lua, as may the next.
    virtual void onColorComplete() {}
    /// A tray holds two ingredients, of one colour.
    virtual void onColorStart() {}

    void enterState(State next) override;
    void resetRound() override;
    void pauseMotion() override;
    void resumeMotion() override;
    void shootAt(gfx::PointF point) override;
    void aimAt(gfx::PointF point) override { gun_->aimAt(point); }
    double& speedClock() override { return trayClock_.speed; }
    const char* missPauseKey() const override { return "choco_first_missed"; }
    const char* gameOverScript() const override { return "ui/chocolate_gameover.lua"; }
    void advance() override;
    const char* introSound() const override { return "chocolate_making_game_intro"; }

private:
    struct BonusItem {
        sdk::Sprite* sprite;
        gfx::BezierPath path;
        double progress = 0;
    };

    void buildFeeder();
    void buildTrays();
    void buildProductLine();
    void buildRecycler();

    std::array<MotionClock*, 6> clocks();
    void stopFeeding();
    void windDown();
    void windDownSoftly();
    bool hasFullTray() const;

    void moveRecycler();
    void moveTrays();
    void payFullBonus();
    void emptyTray(ChocolateTray& tray);

    void moveShots();
    /// Takes the shot off the list before anything that may run Lua. False when it flies on.
    bool moveShot(std::size_t index, double step);
    bool hasMissed(const Flight& shot, double covered) const;
    ChocolateTray* findCatchingTray(const Ingredient& ingredient, gfx::PointF from) const;
    bool isAtRecycler(const Ingredient& ingredient) const;
    void recycle(const Ingredient& ingredient);
    void placeInTray(Ingredient& ingredient, ChocolateTray& tray);
    void completeTray(ChocolateTray& tray);

    void launchBonusItems(const ChocolateTray& tray);
    BonusItem makeBonusItem(int number, gfx::PointF from, int color);
    void moveBonusItems();

    ChocolateSpec spec_;
    /// These four are made by `init`.
    std::optional<IngredientFeeder> feeder_;
    std::optional<ChocolateMachine> machine_;
    std::optional<ProductLine> products_;
    std::optional<Gun> gun_;

    /// Its speed is the speed of the game.
    MotionClock trayClock_;
    std::vector<ChocolateTray*> trays_;
    MotionClock shotClock_;
    std::vector<Flight> shots_;
    MotionClock ringClock_;
    std::vector<BonusItem> bonusItems_;
    MotionClock recyclerClock_;
    /// Swallows the shots that come near it, so that they are no misses. Null in most factories.
    sdk::Sprite* recycler_ = nullptr;
};

}  // namespace kestrel::game
