#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/zephyr/rules/upgrade_store.h"
#include "games/zephyr/sprites/effects.h"
#include "games/zephyr/widgets/panels.h"
#include "ui/widgets/layered_window.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::games::zephyr {

/// The pulse on the shop floor's sprites that a previewed or owned upgrade changed. It runs on the window manager's
/// clock, so it moves while the floor's own clock stands still.
class SelectGlow final : public GlowEffect {
public:
    explicit SelectGlow(script::ScriptContext& runContext);
    bool update(double now) override;

    script::ScriptContext& context;
};

/// Marks the shop floor's objects of an upgrade with the one shared `SelectGlow` while the upgrade is previewed or
/// owned.
class UpgradeSelect final : public UpgradeSpider {
public:
    explicit UpgradeSelect(script::ScriptContext& runContext)
        : context(runContext), glow(std::make_shared<SelectGlow>(runContext)) {}
    void applied(const Upgrade& upgrade, const std::string& objectName) override;

    script::ScriptContext& context;
    std::shared_ptr<SelectGlow> glow;
};

/// One upgrade of the list, laid out by the game's "scripts/upgrade.lua" and filled here. Hovering it previews the
/// upgrade on the shop floor when the player can afford it; its buy button buys it.
class VUpgradeTab final : public ui::LayeredWindow {
public:
    enum Layer : int { kNormal = 0, kHovered = 1, kLocked = 3, kOwned = 4 };
    static constexpr int kLayers = 5;

    VUpgradeTab(ui::WindowManager& owner, script::ScriptContext& runContext);
    /// Gives up the mouse.
    ~VUpgradeTab() override;

    std::string_view typeName() const override { return "VUpgradeTab"; }
    /// Never consumes the press of its buy button.
    bool handleMessage(const ui::Message& message) override;
    bool onMouseMove(int x, int y) override;
    void onMouseLeave() override;
    std::string describe() const override;

    void setUpgrade(std::shared_ptr<Upgrade> shown);
    bool canAfford() const;
    void setTabLayer(int layer);
    void refreshState();
    void setPreview(bool on);
    /// False when the player cannot afford it, or without a world.
    bool buy();

    const std::shared_ptr<Upgrade>& upgrade() const { return upgrade_; }
    int tabLayer() const { return layer_; }
    bool isHovered() const { return hovered_; }
    bool isPreviewing() const { return previewing_; }

    script::ScriptContext& context;
    std::shared_ptr<UpgradeSpider> spider;

private:
    void setChildLabel(const char* childName, const std::string& text);
    void showBuyButton(bool shown);
    void setBuyDisabled(bool disabled);

    std::shared_ptr<Upgrade> upgrade_;
    ui::WindowId buyButtonId_ = ui::kNoWindow;
    int layer_ = -1;
    bool hovered_ = false;
    bool previewing_ = false;
    bool forwarding_ = false;
};

/// The scrolling column of one category's upgrades that the player can still buy, cheapest first, the locked ones
/// last. A bought tab leaves, and those below it slide up.
class VUpgradeList final : public RScrollable {
public:
    static constexpr double kTickMs = 20;
    static constexpr int kSlidePixels = 10;

    VUpgradeList(ui::WindowManager& owner, script::ScriptContext& runContext);

    std::string_view typeName() const override { return "VUpgradeList"; }
    void postChildrenInit(const ui::Style& style) override;
    bool onTimer() override;
    std::string describe() const override;

    /// True when the list holds tabs afterwards. The same category again keeps the list as it is.
    bool showCategory(const std::string& shown);
    void relayout();
    void buyAll();
    std::vector<VUpgradeTab*> tabs() const;
    const std::string& category() const { return category_; }

    script::ScriptContext& context;

private:
    void addTab(const std::shared_ptr<Upgrade>& upgrade, ui::Window& content);
    /// The tab of the id, when it is still there and should stay: a bought one is destroyed.
    VUpgradeTab* keptTab(ui::WindowId tabId);
    void refit();

    std::string category_;
    std::vector<ui::WindowId> tabIds_;
    std::shared_ptr<UpgradeSelect> select_;
};

}  // namespace kestrel::games::zephyr
