#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/zephyr/scene/tiled_object.h"
#include "games/zephyr/screens/reward_notifier.h"
#include "games/zephyr/sprites/sprite_window.h"

namespace kestrel::games::zephyr {

struct Achievement;

/// The pop-up that announces newly earned achievements: one tiled panel with up to six rows (title, description,
/// icon) that slides in from the right, holds, slides out again and then destroys itself. The world's reward notifier
/// fills and starts it; the phases run on the window's 16 ms timer.
class VRewardNotify : public VSpriteWindow, public RewardPopup {
public:
    static constexpr int kMaxRows = 6;
    static constexpr int kMinRowHeight = 55;

    enum class Phase : int { kSlideIn = 0, kHold = 1, kSlideOut = 2 };

    using VSpriteWindow::VSpriteWindow;
    ~VRewardNotify() override;

    std::string_view typeName() const override { return "VRewardNotify"; }
    void postChildrenInit(const ui::Style& style) override;
    bool onTimer() override;
    std::string describe() const override;

    /// Nothing outside the spin-off or without a panel. Names that are not achievements add no row.
    void addItems(const std::vector<std::string>& names) override;
    void setHold(int durationMs, std::shared_ptr<bool> flag) override;
    void start() override;

    std::shared_ptr<TiledObject> background;
    std::shared_ptr<TiledObject> itemTemplate;
    /// While present and false, the pop-up holds.
    std::shared_ptr<bool> holdFlag;
    float transition = 300;
    float spacing = 0;
    std::uint32_t duration = 5000;
    Phase phase = Phase::kSlideIn;
    int itemCount = 0;
    double phaseStart = 0;
    bool started = false;
    bool closing = false;

private:
    /// How far the panel moves after `elapsed` ms of a slide; a slide that could never arrive goes all the way.
    float slideDistance(std::uint32_t elapsed, float panelWidth, float wholeWay) const;
    void addRow(const Achievement& achievement, int rowX, float& rowY);
    void close();
};

}  // namespace kestrel::games::zephyr
