#pragma once

#include <map>
#include <memory>
#include <string>

#include "games/zephyr/natives/window_native_binder.h"
#include "games/zephyr/scene/object.h"
#include "games/zephyr/sprites/sprite_window.h"

namespace kestrel::games::zephyr {

class AlphaEffect;
class TextSprite;
class TiledObject;

/// A medal of the trophy case, named after its achievement: dim while the achievement is not earned, with a tooltip
/// box of the achievement's title and description that fades in while the pointer rests on the medal.
class VReward final : public VObject {
public:
    static constexpr float kDimmed = 0.2F;
    static constexpr double kFadeInMs = 300;
    static constexpr double kFadeOutMs = 100;

    explicit VReward(script::ScriptContext& runContext) : VObject(runContext, {}, {}) { visible = false; }

    const char* className() const override { return "VReward"; }
    void tick(bool paused) override;
    void onMouseEnter() override;
    void onMouseLeave() override;
    void loadFromTable(const StyleChain& chain) override;
    /// Shows the medal, dimmed unless its achievement is earned now.
    void finishLoad() override;

    std::shared_ptr<TiledObject> box;
    std::shared_ptr<AlphaEffect> fadeOut;
    std::shared_ptr<TextSprite> header;
    std::shared_ptr<TextSprite> content;

private:
    std::shared_ptr<TextSprite> makeText(const StyleChain& chain, const char* styleKey, const std::string& stringKey,
                                         float top);
};

/// The trophy case: a `VReward` for each "reward_" entry of its `rewards` table, and an optional lid, `box_top`, that
/// the native `RewardWindowReady` sends flying. The native lives as long as the window.
class VRewardsWindow final : public VSpriteWindow {
public:
    static constexpr double kLidDelayMs = 1000;
    static constexpr double kLidMoveMs = 400;
    static constexpr float kLidAcceleration = 1.9F;

    VRewardsWindow(ui::WindowManager& owner, script::ScriptContext& context);
    ~VRewardsWindow() override;

    std::string_view typeName() const override { return "VRewardsWindow"; }
    void postChildrenInit(const ui::Style& style) override;
    std::string describe() const override;

    /// Sends the lid off the top right corner after a pause; nothing without a lid.
    void sendLidAway();

    const std::map<std::string, std::shared_ptr<VReward>>& rewards() const { return rewards_; }
    const std::shared_ptr<VObject>& lid() const { return lid_; }

private:
    void addReward(const std::string& key, const ui::Style& entry, const StyleChain& rewardsChain);

    WindowNativeBinder natives_;
    std::map<std::string, std::shared_ptr<VReward>> rewards_;
    std::shared_ptr<VObject> lid_;
};

}  // namespace kestrel::games::zephyr
