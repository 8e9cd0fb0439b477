#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/orv1/factory/factory_sim.h"
#include "ui/window.h"

namespace kestrel::gfx {
struct SpriteSheet;
struct Texture;
}  // namespace kestrel::gfx
namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game::orv1 {

/// The first game's factory window: it reads the machine from its description, steps a `FactorySim` every 10 ms once
/// a script starts it, turns the simulation's events into sounds, music, texts and panels, and draws the machine.
///
/// The game's description supplies the panels "keeper" (with "chartext"), "gamestart", "gameend", "paused",
/// "finished", "countdown" and the labels "timer", "counter", "pause_label"; any of them may be missing.
class FactoryGame final : public ui::Window {
public:
    FactoryGame(ui::WindowManager& owner, script::ScriptContext& context);
    /// Lets go of the game's audio when it closes paused.
    ~FactoryGame() override;

    /// The first from the top modal down, or null.
    static FactoryGame* find(const ui::WindowManager& manager);

    std::string_view typeName() const override { return "FactoryGame"; }
    void init(const ui::Style& style) override;
    void postChildrenInit(const ui::Style& style) override;
    void draw(ui::DrawContext& context) override;
    bool onMouseDown(int x, int y) override;
    bool onMouseMove(int x, int y) override;
    bool onTimer() override;
    void onForegroundChanged(bool foreground) override;
    std::optional<gfx::PointF> autoplayTarget() override;
    std::string describe() const override;

    /// The natives' operations. Without a simulation they do nothing.
    void start();
    void restart();
    void togglePause();
    int productCount() const;
    /// The Escape key: pauses a round that runs, and tells whether it did.
    bool pauseOnFocusLoss();

    /// Null before `init`.
    const FactorySim* sim() const { return sim_.get(); }
    const std::string& cursorName() const { return cursorName_; }

private:
    struct Art {
        std::shared_ptr<gfx::Texture> wheel, flywheel, gear, smallWheel, plate, machineOver, upperArm, lowerArm,
            crateFront, crateLid, bellows, missedMarker, tray, trayComplete, product;
        std::vector<std::shared_ptr<gfx::Texture>> ingredients;
        std::shared_ptr<gfx::SpriteSheet> gun, powerup;
    };

    FactoryType readType(const ui::Style& style);
    void loadArt(int templateSize);
    std::shared_ptr<gfx::Texture> artTexture(std::string_view image, std::string_view mask = {}) const;
    std::function<int()> randomSource();

    // Events and screen changes, in factory_game_events.cpp.
    void showStart();
    void handleEvents();
    void handleEvent(const FactoryEvent& event);
    void onProductionOver(bool shutDown);
    void onPauseChanged(bool paused);
    void queueKeeperRemark();
    void showGameOver();
    void updateTexts();
    void setCursor(std::string_view name, bool simple);
    void playSound(std::string_view name);
    void startMusic(const std::string& track);
    /// Only a change reaches the child.
    void setChildText(std::string_view child, std::string& shown, const std::string& text);
    void giveText(std::string_view child, const std::string& text);
    void showChild(std::string_view child, bool visible);
    std::string text(std::string_view key, std::string_view fallback) const;

    // Drawing, in factory_game_drawing.cpp.
    const gfx::Texture* ingredientArt(int index) const;
    void drawBelt(ui::DrawContext& context) const;
    void drawTrays(ui::DrawContext& context) const;
    void drawGun(ui::DrawContext& context) const;
    void drawOutput(ui::DrawContext& context) const;
    void drawArm(ui::DrawContext& context) const;
    void drawRecipe(ui::DrawContext& context) const;

    std::string ingredientName(int index) const;

    script::ScriptContext& context_;
    std::unique_ptr<FactorySim> sim_;
    std::uint32_t ownSeed_ = 1;
    std::string character_ = "sffactorykeep";
    std::string port_;
    std::string prodname_ = "milkbar";
    std::vector<std::string> ingredientNames_;
    std::string cursorName_ = "cursor";
    std::string counterText_;
    std::string timerText_;
    std::string countdownText_;
    bool countdownShown_ = false;
    Art art_;
};

}  // namespace kestrel::game::orv1
