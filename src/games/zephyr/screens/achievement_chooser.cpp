/*
 * Fills a scroller with a toggle button for each achievement and keeps the two in step.
 * `postChildrenInit` finds the target window, has the buttons built and then fits the scrolled
 * content. Two maps keyed by button name lead from a press message to the achievement and to its
 * button. Presses change the achievements through the world, which is looked up anew for each
 * message.
 */
#include "games/zephyr/screens/achievement_chooser.h"

#include <algorithm>

#include "games/zephyr/scene/button.h"
#include "games/zephyr/scene/style_chain.h"
#include "games/zephyr/widgets/panels.h"
#include "games/zephyr/zephyr_world.h"
#include "ui/message.h"
#include "ui/style.h"

namespace kestrel::games::zephyr {

VChooseAchievements::~VChooseAchievements() {
    achievementOf_.clear();
    buttons_.clear();
}

void VChooseAchievements::postChildrenInit(const ui::Style& style) {
    VSpriteWindow::postChildrenInit(style);
    ui::Window* scroller = findByName("scroller");
    if (!scroller) return;
    auto* target = dynamic_cast<VSpriteWindow*>(scroller->findByName("sprite_window"));
    // `buildButtons` uses the world unchecked, so this test is its precondition.
    if (!target || !findZephyrWorld(context)) return;
    buildButtons(style, *target);
    if (auto* scrollable = dynamic_cast<RScrollable*>(scroller)) {
        // Must follow `buildButtons`, which gives the target its final size.
        if (ui::Window* content = scrollable->contentWindow()) content->fitToChildren();
    }
}

void VChooseAchievements::buildButtons(const ui::Style& style, VSpriteWindow& target) {
    const Achievements& achievements = findZephyrWorld(context)->achievements;
    // Both tables live through the loop because the `StyleChain` made for each button only borrows
    // them.
    const std::unique_ptr<ui::Style> checkStyle = style.child("checkstyle");
    const std::unique_ptr<ui::Style> checkSecondary = checkStyle ? checkStyle->child("style") : nullptr;
    const int width = rect.w;
    int count = 0;
    for (const auto& [category, entries] : achievements.categories()) {
        for (const auto& [achievementName, achievement] : entries) {
            std::shared_ptr<VButton> button = makeButton(context, 0, std::string());
            if (checkStyle) button->loadFromTable(StyleChain{checkStyle.get(), checkSecondary.get(), nullptr});
            button->finishLoad();
            // The button switches itself when clicked, whatever its look's table says.
            button->toggle = true;
            button->setLabel(achievementName);
            const std::string buttonName = "btn_achieve_" + achievementName;
            button->name = buttonName;
            // Two columns on whole pixels: the divisions are meant to drop their remainders.
            const int left = (count % 2) * ((width - 2 * kMargin) / 2) + kMargin;
            // In a window 440 wide a column takes (440 - 40) / 2 = 200. The fourth button, with
            // count 3, lands at left 200 + 20 = 220 and top 25 + 20 = 45.
            const int top = (count / 2) * kRowHeight + kMargin;
            button->x = static_cast<float>(left);
            button->y = static_cast<float>(top);
            button->matrixDirty = true;
            button->setOn(achievements.isEarned(achievement));
            target.scene().addSprite(button);
            // The button's name is the key because a press message carries that name. The
            // "btn_achieve_" prefix keeps it apart from the three command buttons.
            achievementOf_.insert_or_assign(buttonName, Entry{achievementName, category});
            buttons_.insert_or_assign(buttonName, std::move(button));
            ++count;
        }
    }
    // The size has to wait for the final count: five entries make three rows, so the height is 3 *
    // 25 + 20 + 10 = 105.
    target.rect.w = width;
    // A half-filled last row is a row, so an odd last entry is shown whole.
    target.rect.h = ((count + 1) / 2) * kRowHeight + kMargin + 10;
}

void VChooseAchievements::switchAll(bool on) {
    for (const auto& entry : buttons_) entry.second->setOn(on);
}

bool VChooseAchievements::handleMessage(const ui::Message& message) {
    ZephyrWorld* world = findZephyrWorld(context);
    if (message.type != ui::kButtonPress || !world) return false;
    Achievements& achievements = world->achievements;
    if (message.name == "btn_notify") {
        world->rewardNotifier.openNotify(achievements.earnedNames(), kNotifyCloseCondition);
        return true;
    }
    if (message.name == "btn_acquire") {
        achievements.acquireAll();
        // The buttons took their state from the achievements when they were built, so a change to
        // all of them has to be shown here.
        switchAll(true);
        return true;
    }
    if (message.name == "btn_release") {
        achievements.releaseAll();
        switchAll(false);
        return true;
    }
    const auto entry = achievementOf_.find(message.name);
    const auto button = buttons_.find(message.name);
    if (entry == achievementOf_.end() || button == buttons_.end()) return false;
    // The button's state is the one that counts: it is read as the new state after the click, and
    // the achievement is made to match.
    if (button->second->isOn()) {
        achievements.acquire(entry->second.category, entry->second.name);
    } else {
        achievements.release(entry->second.category, entry->second.name);
    }
    return true;
}

std::string VChooseAchievements::describe() const {
    // Counts the buttons that are on, not the earned achievements, so the text tells what the
    // screen shows.
    const auto on = std::ranges::count_if(buttons_, [](const auto& entry) { return entry.second->isOn(); });
    return VSpriteWindow::describe() + " toggles=" + std::to_string(buttons_.size()) +
           " selected=" + std::to_string(on);
}

}  // namespace kestrel::games::zephyr
