#include "games/zephyr/screens/reward_notifier.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/numbers.h"
#include "games/zephyr/rules/achievements.h"
#include "games/zephyr/widgets/panels.h"
#include "script/script_context.h"
#include "ui/modal_window.h"
#include "ui/window.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {
namespace {

constexpr std::string_view kPopupScript = "scripts/rewardnotify.lua";
constexpr std::string_view kPopupName = "reward_notify";

/// Whether `popup` covers or touches `other` anywhere but by lying right below it.
bool pressesOn(const gfx::RectI& popup, const gfx::RectI& other) {
    // Scripts place the windows, so the sums are taken where they cannot overflow.
    const auto right = [](const gfx::RectI& rect) { return std::int64_t{rect.x} + rect.w; };
    return other.x <= right(popup) && std::int64_t{other.y} <= std::int64_t{popup.y} + popup.h &&
           popup.x <= right(other) && popup.y < saturatingAdd(other.y, other.h);
}

/// Moves the pop-up below every open one it presses on, until it presses on none. Each move takes it lower, to the
/// bottom of one of the others, so there are no more moves than others.
void placeBelow(gfx::RectI& popup, const std::vector<gfx::RectI>& others) {
    for (bool moved = true; moved;) {
        moved = false;
        for (const gfx::RectI& other : others) {
            if (!pressesOn(popup, other)) continue;
            popup.y = saturatingAdd(other.y, other.h);
            moved = true;
        }
    }
}

}  // namespace

bool RewardNotifier::show(int closeCondition) {
    return openNotify(achievements_.takeNewlyEarned(), closeCondition);
}

bool RewardNotifier::openNotify(const std::vector<std::string>& names, int closeCondition) {
    if (names.empty()) return false;
    ui::WindowManager& windows = context_.windows;
    if (windows.modalStack().empty()) return false;
    // The script may close modals, so the parent is found again by its id afterwards.
    const ui::WindowId parentId = windows.topModal()->id;
    auto scratch = std::make_unique<RWindow>(windows);
    context_.runScriptInWindow(context_.luaThread(), *scratch, kPopupScript);

    ui::Window* found = scratch->findByName(kPopupName);
    auto* popup = dynamic_cast<RewardPopup*>(found);
    ui::Window* parent = windows.findWindow(parentId);
    if (!popup || !parent || !found->parent) {
        if (!popup) context_.log.log("[zephyr] scripts/rewardnotify.lua made no reward_notify");
        return false;
    }
    std::unique_ptr<ui::Window> window = found->parent->removeChild(found);
    popup->addItems(names);

    std::erase_if(openPopups_, [&](ui::WindowId id) { return windows.findWindow(id) == nullptr; });
    std::vector<gfx::RectI> others;
    for (const ui::WindowId id : openPopups_) others.push_back(windows.findWindow(id)->rect);
    placeBelow(window->rect, others);
    const ui::WindowId popupId = window->id;
    parent->addChild(std::move(window));
    openPopups_.push_back(popupId);

    std::shared_ptr<bool> flag;
    if (closeCondition == 0) {
        flag = std::make_shared<bool>(false);
        dismissFlags_.push_back(flag);
    }
    popup->setHold(closeCondition, std::move(flag));
    popup->start();
    return true;
}

void RewardNotifier::dismissAll() {
    for (const std::shared_ptr<bool>& flag : dismissFlags_) *flag = true;
    dismissFlags_.clear();
}

void RewardNotifier::removeWindow(ui::WindowId id) {
    std::erase(openPopups_, id);
}

}  // namespace kestrel::games::zephyr
