/*
 * Shows upgrades by category, with tabs, scrolling and a buy button that act on one VUpgradeList,
 * and draws the shop's preview with itself. postChildrenInit finds the list and the tabs and opens
 * the first category with something left to own; button presses count from the first timer tick
 * on, which sets started_. The timer also keeps the selected tab's disabled state in step with the
 * list. Closing ends the upgrade preview and then tells the shop.
 */
#include "games/zephyr/screens/prelevel_window.h"

#include "games/zephyr/screens/upgrade_list.h"
#include "games/zephyr/shop/shop_window.h"
#include "games/zephyr/sprites/sprite_window.h"
#include "games/zephyr/widgets/disable_button.h"
#include "games/zephyr/zephyr_world.h"
#include "script/native.h"
#include "script/script_context.h"
#include "ui/message.h"
#include "ui/modal_window.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {
namespace {

int closePrelevel(script::NativeCall& call) {
    if (auto* window = dynamic_cast<VPrelevelWindow*>(call.context().windows.findWindow(call.boundId()))) {
        window->close();
    }
    return 0;
}

constexpr const char* kTutorial = "tutorial_upgrades";

constexpr script::Native kPrelevelNatives[] = {{"Close", closePrelevel}};

// Starts at the parent, so a window that is itself a modal root does not count.
bool hasModalAncestor(const ui::Window& window) {
    for (const ui::Window* above = window.parent; above; above = above->parent) {
        if (above->isModalRoot()) return true;
    }
    return false;
}

}  // namespace

VPrelevelWindow::VPrelevelWindow(ui::WindowManager& owner, script::ScriptContext& runContext)
    : RBounceWindow(owner), context(runContext), natives_(runContext) {
    for (const script::Native& native : kPrelevelNatives) natives_.bind(native, id);
}

// Looked up by id on each use; null when the list was not found or is gone, which callers have to
// check.
VUpgradeList* VPrelevelWindow::list() const {
    return dynamic_cast<VUpgradeList*>(manager.findWindow(listId_));
}

void VPrelevelWindow::postChildrenInit(const ui::Style& style) {
    RBounceWindow::postChildrenInit(style);
    if (auto* found = dynamic_cast<VUpgradeList*>(findByName("upgrade_list"))) listId_ = found->id;
    if (ZephyrWorld* world = findZephyrWorld(context)) {
        bool chosen = false;
        // chosen is carried from tab to tab, so the first one with unowned upgrades wins. With 0,
        // 3 and 2 left, the first tab is disabled, the second selected and the third left as it
        // is.
        for (std::size_t index = 0; index < std::size(kTabs); ++index) setupTab(kTabs[index], tabIds_[index], chosen);
        world->tutorials.start(kTutorial);
    }
    ui::claimModalFocus(*this);
    if (hasModalAncestor(*this)) manager.addTimer(id, kTickMs, true);
}

void VPrelevelWindow::setupTab(const Tab& tab, ui::WindowId& stored, bool& chosen) {
    auto* button = dynamic_cast<RDisableButton*>(findByName(tab.button));
    // Stored even when nothing was found, so onTimer passes over that tab.
    stored = button ? button->id : ui::kNoWindow;
    if (!button) return;
    ZephyrWorld* world = findZephyrWorld(context);
    if (!world || world->upgrades.countNotOwned(tab.category) <= 0) {
        button->setDisabled(true);
        return;
    }
    if (chosen) return;
    showCategory(tab.category);
    button->setToggleState(true);
    chosen = true;
}

void VPrelevelWindow::showCategory(const char* shown) {
    category_ = shown;
    if (VUpgradeList* upgrades = list()) upgrades->showCategory(category_);
}

bool VPrelevelWindow::handleMessage(const ui::Message& message) {
    ZephyrWorld* world = findZephyrWorld(context);
    // A running tutorial sees the message first, even before the first tick, when the check below
    // still turns presses away.
    if (world && world->tutorials.isRunning()) world->tutorials.handleMessage(message);
    VUpgradeList* upgrades = list();
    if (!started_ || message.type != ui::kButtonPress || !upgrades) return false;
    for (const Tab& tab : kTabs) {
        if (message.name == tab.button) showCategory(tab.category);
    }
    if (message.name == "btn_buy") {
        upgrades->buyAll();
    } else if (message.name == "slider_start") {
        upgrades->scrollBy(-1);
    } else if (message.name == "slider_end") {
        upgrades->scrollBy(1);
    }
    return false;
}

// Unlike the buttons, Up and Down do not wait for started_; they are consumed whenever there is a
// list to scroll.
bool VPrelevelWindow::onKeyDown(const ui::KeyPress& key) {
    VUpgradeList* upgrades = list();
    if (!upgrades) return false;
    if (key.name == "Down") {
        upgrades->scrollBy(1);
        return true;
    }
    if (key.name == "Up") {
        upgrades->scrollBy(-1);
        return true;
    }
    return false;
}

bool VPrelevelWindow::onTimer() {
    // Only what keeps its own clock moves on the floor: the selection glow.
    if (ShopWindow* shop = findShopWindow(context)) shop->scene().tick();
    if (!started_) {
        started_ = true;
        // Asked again: a running tutorial keeps it waiting, and it starts only when its conditions hold.
        if (ZephyrWorld* world = findZephyrWorld(context)) world->tutorials.start(kTutorial);
    }
    const VUpgradeList* upgrades = list();
    const bool empty = !upgrades || upgrades->tabs().empty();
    for (const ui::WindowId tabId : tabIds_) {
        auto* button = dynamic_cast<RDisableButton*>(manager.findWindow(tabId));
        // Looks for the toggled tab whose disabled state differs from the list being empty, so a
        // tab already right is left alone. A list that has just run empty disables its tab; one
        // that has entries again enables it.
        if (!button || !button->toggleState() || button->isDisabled() == empty) continue;
        button->setDisabled(empty);
        break;
    }
    return RBounceWindow::onTimer();
}

void VPrelevelWindow::draw(ui::DrawContext& drawContext) {
    RWindow::draw(drawContext);
    // Comes after the window's own drawing, so the preview lies on top of it.
    if (ShopWindow* shop = findShopWindow(context)) shop->drawPreview(drawContext);
}

void VPrelevelWindow::close() {
    ZephyrWorld* world = findZephyrWorld(context);
    if (!world) return;
    // The preview ends before the shop hears of the completion; without a world neither step runs.
    world->upgrades.endPreview({}, {}, nullptr);
    if (ShopWindow* shop = findShopWindow(context)) shop->upgradeComplete();
}

std::string VPrelevelWindow::describe() const {
    const VUpgradeList* upgrades = list();
    return RBounceWindow::describe() + " category=" + (category_.empty() ? std::string("-") : category_) +
           " tabs=" + std::to_string(upgrades ? upgrades->tabs().size() : 0);
}

}  // namespace kestrel::games::zephyr
