/*
 * Shows achievements as rows on a panel that slides to x 0, holds, slides out to the window's
 * right edge and then closes its window. The style gives the panel, the row template and the
 * timing. After that, addItems fills the panel and sets the height, setHold decides how long it
 * stays, and start sets the timer going, in that order. From there onTimer moves the phases on,
 * measuring each from phaseStart on the window's clock.
 */
#include "games/zephyr/screens/reward_notify.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/numbers.h"
#include "games/zephyr/scene/style_chain.h"
#include "games/zephyr/scene/text_sprite.h"
#include "games/zephyr/zephyr_world.h"
#include "script/script_context.h"
#include "ui/style.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {
namespace {

constexpr double kLongestHold = std::numeric_limits<std::uint32_t>::max();

// Casting a double outside the target's range is undefined, so the ends are cut off first. The
// negated test also turns a NaN into 0. 1500.9 becomes 1500.
std::uint32_t holdDuration(double ms) {
    if (!(ms > 0)) return 0;
    if (ms >= kLongestHold) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(ms);
}

}  // namespace

VRewardNotify::~VRewardNotify() {
    holdFlag.reset();
    itemTemplate.reset();
    background.reset();
}

void VRewardNotify::postChildrenInit(const ui::Style& style) {
    transition = narrowToFloat(style.number("transition").value_or(300));
    // Holds only until setHold replaces it.
    duration = holdDuration(style.number("duration").value_or(5000));
    spacing = narrowToFloat(style.number("spacing").value_or(0));
    if (const std::unique_ptr<ui::Style> table = style.child("background")) {
        const ChainLevel level(*table, nullptr);
        background = makeTiledObject(context, {}, {});
        background->loadFromTable(level.chain());
        background->finishLoad();
        scene().addSprite(background);
    }
    if (const std::unique_ptr<ui::Style> table = style.child("item")) {
        const ChainLevel level(*table, nullptr);
        // Only a model for addRow to copy: it is not put in the scene, so it does not show itself.
        itemTemplate = makeTiledObject(context, {}, {});
        itemTemplate->loadFromTable(level.chain());
    }
    VSpriteWindow::postChildrenInit(style);
}

void VRewardNotify::addItems(const std::vector<std::string>& names) {
    ZephyrWorld* world = findZephyrWorld(context);
    if (!world || !background) return;
    const int rowX = itemTemplate ? saturate<int>(itemTemplate->x) : 0;
    const float top = itemTemplate ? itemTemplate->y : 0;
    itemCount = 0;
    float rowY = top;
    for (const std::string& wanted : names) {
        // Only rows really added count towards the limit, so an unknown name takes no place.
        if (itemCount >= kMaxRows) break;
        const Achievement* achievement = world->achievements.find(wanted);
        if (achievement && itemTemplate) addRow(*achievement, rowX, rowY);
    }
    // The template's y serves as the margin above and below, and the gap after the last row is
    // taken off. With y 10, spacing 5 and two rows of 40, rowY ends at 100 and the height is 105.
    // The window takes it too, since the notifier places the pop-up by its rect right afterwards.
    background->h = saturate<int>(rowY + top - spacing);
    rect.h = background->h;
}

// Copies the template, fits the copy to its texts and moves rowY on for the next row. A header of
// 18 and a description of 32 make a row of 50, or kMinRowHeight if that is more; with spacing 5,
// rowY then grows by 55.
void VRewardNotify::addRow(const Achievement& achievement, int rowX, float& rowY) {
    std::shared_ptr<TiledObject> row = makeTiledObject(context, {}, {});
    itemTemplate->copyInto(*row);
    row->x = static_cast<float>(rowX);
    row->y = rowY;
    row->matrixDirty = true;
    int textHeight = 0;
    if (TextSprite* header = row->findText("header")) {
        header->setText(context.strings.format(achievement.title));
        textHeight = header->textBounds().h;
    }
    if (TextSprite* description = row->findText("description")) {
        description->setText(context.strings.format(achievement.description));
        const int height = description->textBounds().h;
        // An empty description keeps its box: a box without height cannot be laid out.
        if (height > 0) description->setSize(row->w, height);
        textHeight = saturatingAdd(textHeight, height);
    }
    row->h = std::max(textHeight, kMinRowHeight);
    if (VObject* icon = row->findChild("icon")) {
        icon->setState("icon", achievement.name, "default");
        // On a whole pixel, as the row's height is.
        const int middle = row->h / 2;
        icon->y = static_cast<float>(middle);
        icon->matrixDirty = true;
        icon->finishLoad();
    }
    row->finishLoad();
    background->addChild(row);
    ++itemCount;
    rowY += static_cast<float>(row->h) + spacing;
}

// A negative duration becomes 0. With a flag, the duration has to pass as well, so the notifier's
// 0 leaves the flag alone to decide.
void VRewardNotify::setHold(int durationMs, std::shared_ptr<bool> flag) {
    duration = holdDuration(durationMs);
    holdFlag = std::move(flag);
}

void VRewardNotify::start() {
    started = true;
    // Taken before the first tick, from the same clock that onTimer reads.
    phaseStart = manager.windowClock(*this);
    manager.addTimer(id, kTickMs, false);
}

float VRewardNotify::slideDistance(std::uint32_t elapsed, float panelWidth, float wholeWay) const {
    // A negative, infinite or unreadable speed, or a panel without width, would leave the panel where it is for good.
    if (!(transition >= 0) || std::isinf(transition) || panelWidth <= 0) return wholeWay;
    // The elapsed time counts from the start of the phase, not from the last tick, so the steps
    // grow. With width and transition both 300, ticks at 10, 20 and 30 ms move the panel by 10, 20
    // and 30, which is 60 in all.
    return static_cast<float>(elapsed) * panelWidth / transition;
}

bool VRewardNotify::onTimer() {
    if (started && !closing) {
        const double now = manager.windowClock(*this);
        const auto elapsed =
            static_cast<std::uint32_t>(saturate<std::int64_t>(now) - saturate<std::int64_t>(phaseStart));
        const float panelWidth = background ? static_cast<float>(background->w) : 0;
        const auto windowWidth = static_cast<float>(rect.w);
        switch (phase) {
            case Phase::kSlideIn:
                // Only x slides, so a panel placed lower still arrives.
                if (background && background->x != 0) {
                    const float next = background->x - slideDistance(elapsed, panelWidth, std::abs(background->x));
                    // A transition of 0 makes the step infinite, or NaN when no time has passed.
                    // Both fail this test, so the panel lands exactly on 0, which the check for
                    // arrival needs.
                    background->x = next > 0 ? next : 0;
                    background->matrixDirty = true;
                } else {
                    // Reached on the tick after the panel arrives, or at once without a panel, so
                    // the slide takes nothing from the hold.
                    phaseStart = now;
                    phase = Phase::kHold;
                }
                break;
            case Phase::kHold:
                // dismissAll sets the flag through the notifier's own share of it. The time must
                // be exceeded: with a duration of 5000, 5000 ms still holds and 5001 ends it.
                if ((!holdFlag || *holdFlag) && elapsed > duration) {
                    phase = Phase::kSlideOut;
                    holdFlag.reset();
                    phaseStart = now;
                }
                break;
            case Phase::kSlideOut:
                if (background && background->x != windowWidth) {
                    const float next =
                        background->x + slideDistance(elapsed, panelWidth, std::abs(windowWidth - background->x));
                    // Stops exactly at the window's width, as the test for closing below compares
                    // for equality.
                    background->x = next < windowWidth ? next : windowWidth;
                    background->matrixDirty = true;
                }
                // Without a panel there is nothing to slide out, so the pop-up closes at once.
                if (!background || background->x == windowWidth) close();
                break;
        }
    }
    VSpriteWindow::onTimer();
    return true;
}

// closing is set before anything else, so a second call does nothing and later ticks leave the
// phases alone. The notifier drops the id, so new pop-ups are no longer placed below this one.
void VRewardNotify::close() {
    if (closing) return;
    closing = true;
    if (ZephyrWorld* world = findZephyrWorld(context)) world->rewardNotifier.removeWindow(id);
    manager.destroyWindow(this);
}

std::string VRewardNotify::describe() const {
    std::string text = VSpriteWindow::describe() + " phase=" + std::to_string(static_cast<int>(phase)) +
                       " items=" + std::to_string(itemCount);
    if (background) {
        // Large enough for the longest case: two floats of up to 40 characters, two ints of up to
        // 11 and the fixed text.
        char box[192];
        std::snprintf(box, sizeof box, " box=%.0f,%.0f,%dx%d", background->x, background->y, background->w,
                      background->h);
        const auto [fitting, total] = countTextLines(*background);
        text += box;
        text += " lines=" + std::to_string(fitting) + "/" + std::to_string(total);
    }
    return text;
}

}  // namespace kestrel::games::zephyr
