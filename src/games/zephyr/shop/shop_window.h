#pragma once

#include <functional>
#include <memory>
#include <string>

#include "games/zephyr/level/level_spec.h"
#include "games/zephyr/level/zone_graph.h"
#include "games/zephyr/natives/window_native_binder.h"
#include "games/zephyr/rules/upgrade_store.h"
#include "games/zephyr/sprites/sprite_window.h"
#include "lua/lua_ref.h"
#include "ui/window.h"

namespace kestrel::games::zephyr {

class VObject;
class ZephyrWorld;

/// The shop floor, as far as the rest of the game needs it: it sets up the current level (its file, the location's
/// upgrades, plot, quests and scene), leads through the pre-level screen and the plot to the start, and lends its scene
/// to the pre-level preview. The floor's own play (customers, stations, the avatar, the level's end) is not here, so a
/// level set up here waits for ever. Its natives live as long as the window.
class ShopWindow final : public VSpriteWindow {
public:
    /// The steps from `ReadyForPrelevel` to the start of the level.
    enum class StartStep { kIdle, kPrelevel, kPlot, kStart };

    ShopWindow(ui::WindowManager& owner, script::ScriptContext& runContext);
    /// Empties the quests, and gives up the world's shop window when it is still this one.
    ~ShopWindow() override;

    std::string_view typeName() const override { return "ShopWindow"; }
    /// Keeps its table, whose `objects`, `location_<name>` and `tutorials` entries the set-up reads.
    void postChildrenInit(const ui::Style& style) override;
    bool onTimer() override;
    std::string describe() const override;

    /// Sets up the current level; the first call of a window also takes the walk graph, the tutorials and the quests.
    void levelSetup();
    /// Leads to the level's start at the next timer ticks that find this window's modal on top.
    void readyForPrelevel();
    /// The quests' text of the story level that ended; "" in the endless modes.
    std::string endLevelText() const;
    /// The scene at half size, (342, 93) from the corner of `drawContext`.
    void drawPreview(ui::DrawContext& drawContext);
    /// Shows the owned upgrades on the floor again.
    void upgradeComplete();

    bool endless() const;
    const LevelSpec& level() const { return level_; }
    /// Null before the first set-up.
    const ZoneGraph* walkGraph() const { return walkGraph_.get(); }
    StartStep startStep() const { return startStep_; }

    static constexpr float kPreviewX = 342;
    static constexpr float kPreviewY = 93;
    static constexpr float kPreviewScale = 0.5F;

private:
    void firstSetup(ZephyrWorld& world);
    void loadWalkGraph();
    void loadQuests(ZephyrWorld& world);
    void loadLevelFile(ZephyrWorld& world);
    void setupUpgrades(ZephyrWorld& world);
    void buildScene();
    void setupPlot(ZephyrWorld& world);
    void applyDecay(ZephyrWorld& world);
    /// Runs `read` on the window's table, or on its entry `key`, when there is one.
    void withTable(const char* key, const std::function<void(const ui::Style&)>& read) const;
    void advanceStart();
    /// A command is still queued for the scripts, or a modal stands above this window's.
    bool waitsForScripts() const;

    WindowNativeBinder natives_;
    script::LuaRef table_;
    LevelSpec level_;
    std::unique_ptr<ZoneGraph> walkGraph_;
    std::shared_ptr<UpgradeSprites> sprites_;
    bool setUp_ = false;
    /// Each step waits until the scripts ran what the last one queued and this window's modal is on top again.
    StartStep startStep_ = StartStep::kIdle;
};

/// The shop floor's scene, as the upgrade store changes it: the scene objects found by name in the shop window that
/// the world names, looked up afresh at every call.
class ShopUpgradeSprites final : public UpgradeSprites {
public:
    explicit ShopUpgradeSprites(script::ScriptContext& runContext) : context_(runContext) {}

    bool hasObject(const std::string& name) override;
    void resetObject(const std::string& name) override;
    void setObjectAssetState(const std::string& name, const std::string& asset, const std::string& state) override;
    void setObjectState(const std::string& name, const std::string& state) override;

private:
    VObject* find(const std::string& name);

    script::ScriptContext& context_;
};

/// The world's shop window, when it is open and not being destroyed.
ShopWindow* findShopWindow(script::ScriptContext& context);

/// The shop floor's panel of gauges. It finds its parts, and drives none of them: the play that would is not built.
class VShopHud final : public ui::Window {
public:
    VShopHud(ui::WindowManager& owner, script::ScriptContext& runContext) : ui::Window(owner), context(runContext) {}

    std::string_view typeName() const override { return "VShopHud"; }
    void postChildrenInit(const ui::Style& style) override;
    std::string describe() const override;

    script::ScriptContext& context;
    ui::WindowId progressGauge = ui::kNoWindow;
    ui::WindowId dialPower = ui::kNoWindow;
    ui::WindowId gameTimer = ui::kNoWindow;
    ui::WindowId timerSweep = ui::kNoWindow;
};

}  // namespace kestrel::games::zephyr
