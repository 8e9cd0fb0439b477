#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/window_id.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::games::zephyr {

class Achievements;

/// What the notifier asks of the pop-up that scripts/rewardnotify.lua makes under the name "reward_notify".
class RewardPopup {
public:
    virtual ~RewardPopup() = default;
    virtual void addItems(const std::vector<std::string>& names) = 0;
    /// With a flag, the pop-up holds until it is set; without one, for `durationMs`.
    virtual void setHold(int durationMs, std::shared_ptr<bool> flag) = 0;
    virtual void start() = 0;
};

/// Shows newly earned achievements in pop-ups, each below the open ones that it would cover, and lets the scripts
/// dismiss those that wait for it. Main thread only.
class RewardNotifier {
public:
    /// Both must outlive the notifier.
    RewardNotifier(script::ScriptContext& context, Achievements& achievements)
        : context_(context), achievements_(achievements) {}

    /// A pop-up for what checks earned since the last one. Close condition 0 holds it until `dismissAll`.
    bool show(int closeCondition);
    /// False when there are no names, or the script made no pop-up.
    bool openNotify(const std::vector<std::string>& names, int closeCondition);
    /// Lets every pop-up that waits for it go.
    void dismissAll();
    /// Called by a pop-up that closes.
    void removeWindow(ui::WindowId id);

    const std::vector<ui::WindowId>& openPopups() const { return openPopups_; }

private:
    script::ScriptContext& context_;
    Achievements& achievements_;
    std::vector<ui::WindowId> openPopups_;
    std::vector<std::shared_ptr<bool>> dismissFlags_;
};

}  // namespace kestrel::games::zephyr
