/*
 * Lists the upgrades of one category as a column of tabs and lets the player preview and buy them.
 * `showCategory` has a script build each tab, fills it from its upgrade and lays the column out;
 * from then on the timer refreshes the tabs, drops the owned ones and slides the rest up. Hovering
 * over an affordable tab previews its upgrade in the shop, and a purchase settles money and state
 * in the world. A tab's layer links the two classes: the tab sets it, and the list sorts and
 * removes by it. Windows are remembered by id, since they can be destroyed between two calls.
 */
#include "games/zephyr/screens/upgrade_list.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "games/zephyr/natives/natives.h"
#include "games/zephyr/shop/shop_window.h"
#include "games/zephyr/widgets/disable_button.h"
#include "games/zephyr/zephyr_world.h"
#include "script/script_context.h"
#include "ui/message.h"
#include "ui/widgets/bitmap_window.h"
#include "ui/widgets/slider_window.h"
#include "ui/window_manager.h"

namespace kestrel::games::zephyr {
namespace {

constexpr const char* kUpgradeScript = "scripts/upgrade.lua";
constexpr const char* kPurchaseSound = "audio/sfx/purchase_upgrade_button.ogg";
constexpr double kGlowPeriodMs = 500;

bool isStory(const ZephyrWorld& world) {
    return world.gameMode == static_cast<int>(GameMode::kStory);
}

/// The player's money: the level's takings in the endless modes, the savings in the story.
const char* moneyValue(const ZephyrWorld& world) {
    return isStory(world) ? "current_worth" : "current_level_total";
}

/// The deepest visible window under the point, searched in child order; the point is relative to `window`.
ui::Window* deepestAt(ui::Window& window, int x, int y) {
    for (const auto& child : window.children) {
        if (!child->isHitAt(x, y)) continue;
        // Moves the point into the child's own coordinates: with a child at 10,20 the point 15,25
        // becomes 5,5. The first child hit settles the search, and later siblings under the point
        // are not tried.
        ui::Window* deeper = deepestAt(*child, x - child->rect.x, y - child->rect.y);
        return deeper ? deeper : child.get();
    }
    return nullptr;
}

}  // namespace

SelectGlow::SelectGlow(script::ScriptContext& runContext) : GlowEffect(1, kGlowPeriodMs, 0, 0), context(runContext) {}

bool SelectGlow::update(double) {
    // Ignores the time passed in and reads the window manager's clock. One glow is shared by the
    // sprites that `UpgradeSelect` marks, so they pulse together.
    return GlowEffect::update(context.windows.clockMs);
}

// Called for an upgrade's object by name. It does nothing when the shop is not open or has no such
// sprite.
void UpgradeSelect::applied(const Upgrade& upgrade, const std::string& objectName) {
    ShopWindow* shop = findShopWindow(context);
    VSprite* sprite = shop ? shop->scene().findSprite(objectName) : nullptr;
    if (!sprite) return;
    const auto object = upgrade.objects.find(objectName);
    // An object that the upgrade does not list counts as not recursive.
    glow->propagates = object != upgrade.objects.end() && object->second.recursive;
    if (upgrade.state == kUpgradeOwned || upgrade.state == kUpgradePreviewed) {
        sprite->addEffect(glow);
    } else {
        sprite->removeEffect(*glow);
    }
}

VUpgradeTab::VUpgradeTab(ui::WindowManager& owner, script::ScriptContext& runContext)
    : ui::LayeredWindow(owner, kLayers), context(runContext) {}

VUpgradeTab::~VUpgradeTab() {
    // `onMouseMove` captures the mouse under this id, and the capture must not outlive the window.
    manager.releaseMouse(id);
}

// A tab whose script made no such child, or one without a label, simply goes without the text.
void VUpgradeTab::setChildLabel(const char* childName, const std::string& text) {
    ui::Window* child = findByName(childName);
    if (child && child->hasLabel()) child->setLabel(text);
}

void VUpgradeTab::setUpgrade(std::shared_ptr<Upgrade> shown) {
    upgrade_ = std::move(shown);
    if (!upgrade_) return;
    // The script names every tab `upgrade_tab`; the suffix tells them apart once they share a
    // list.
    name = "upgrade_tab_" + upgrade_->name;
    setChildLabel("txt_header", context.strings.format(upgrade_->attribute("header")));
    setChildLabel("txt_content", context.strings.format(upgrade_->attribute("content")));
    if (auto* thumbnail = dynamic_cast<ui::BitmapWindow*>(findByName("img_thumbnail"))) {
        thumbnail->setImage(upgrade_->attribute("image"), thumbnail->scale());
    }
    // A cost of 250 reads "$250"; a cost beyond the range of int is clamped to it.
    const std::string price = "$" + std::to_string(saturate<int>(upgrade_->cost));
    setChildLabel("txt_price", price);
    setChildLabel("txt_price_shadow", price);
    // Must be known before `refreshState`, which shows, hides and disables the button through this
    // id.
    if (auto* button = dynamic_cast<RDisableButton*>(findByName("btn_buy_upgrade"))) buyButtonId_ = button->id;
    refreshState();
    fitToChildren();
}

// False for locked and owned upgrades, whatever the money; an upgrade under preview still
// qualifies.
bool VUpgradeTab::canAfford() const {
    if (!upgrade_ || upgrade_->state == kUpgradeLocked || upgrade_->state == kUpgradeOwned) return false;
    ZephyrWorld* world = findZephyrWorld(context);
    if (!world) return false;
    // Having exactly the price is enough. A missing money value counts as 0.
    return static_cast<float>(world->values.getReal(moneyValue(*world), 0)) >= upgrade_->cost;
}

void VUpgradeTab::showBuyButton(bool shown) {
    if (ui::Window* button = manager.findWindow(buyButtonId_)) button->setVisible(shown);
}

void VUpgradeTab::setBuyDisabled(bool disabled) {
    if (auto* button = dynamic_cast<RDisableButton*>(manager.findWindow(buyButtonId_))) button->setDisabled(disabled);
}

void VUpgradeTab::setTabLayer(int layer) {
    // Leaves the button alone while the layer stays the same, so the refresh on each timer tick
    // costs little.
    if (layer == layer_) return;
    layer_ = layer;
    selectLayer(layer);
    // The button may belong to every layer, so its flag is set once the layer is shown.
    showBuyButton(layer != kLocked && layer != kOwned);
}

void VUpgradeTab::refreshState() {
    if (!upgrade_) return;
    if (upgrade_->state == kUpgradeLocked) {
        setTabLayer(kLocked);
    } else if (upgrade_->state == kUpgradeOwned) {
        setTabLayer(kOwned);
    } else {
        // The state is polled, as money can change through another tab's purchase. An unaffordable
        // upgrade stays on the normal layer even under the pointer, with its button disabled.
        const bool affordable = canAfford();
        setTabLayer(hovered_ && affordable ? kHovered : kNormal);
        setBuyDisabled(!affordable);
    }
}

void VUpgradeTab::setPreview(bool on) {
    ZephyrWorld* world = findZephyrWorld(context);
    if (!world || !upgrade_) return;
    if (on) {
        // `previewing_` keeps repeated calls from starting a second preview.
        if (upgrade_->state == kUpgradeLocked || upgrade_->state == kUpgradeOwned || previewing_) return;
        previewing_ = true;
        // The tab ends just the previews that it started itself, so the flag and the world's
        // preview have to change together.
        world->upgrades.preview(upgrade_->name, upgrade_->category, spider.get());
    } else if (previewing_) {
        previewing_ = false;
        world->upgrades.endPreview(upgrade_->name, upgrade_->category, spider.get());
    }
}

// Called with the point relative to the tab. The first move captures the mouse, and from then on
// the tab has to notice for itself when the pointer leaves the visible part of the list, and has
// to pass moves on to its children.
bool VUpgradeTab::onMouseMove(int x, int y) {
    if (parent && parent->parent) {
        // The tab sits in the content window, whose parent is the clipping view. With the view at
        // y 100 and 200 high, a pointer at y 310 lies at 210 inside it, beyond the edge, so the
        // tab gives up the mouse although it may reach that far itself.
        const ui::Window& viewport = *parent->parent;
        const gfx::PointF here = absolutePosition();
        const gfx::PointF corner = viewport.absolutePosition();
        const int viewX = saturate<int>(here.x + static_cast<float>(x) - corner.x);
        const int viewY = saturate<int>(here.y + static_cast<float>(y) - corner.y);
        if (!viewport.localRect().contains(viewX, viewY)) {
            onMouseLeave();
            return false;
        }
    }
    // Runs once per visit. Without enough money the tab still captures the mouse, but neither
    // changes its layer nor starts a preview.
    if (!hovered_) {
        manager.captureMouse(id);
        if (canAfford()) {
            setTabLayer(kHovered);
            showBuyButton(true);
            setPreview(true);
        }
        hovered_ = true;
    }
    // A child may hand the move back up to its parent; the flag stops that from looping.
    if (forwarding_) return false;
    ui::Window* target = deepestAt(*this, x, y);
    if (!target) return false;
    const gfx::PointF here = absolutePosition();
    const gfx::PointF there = target->absolutePosition();
    forwarding_ = true;
    target->onMouseMove(saturate<int>(here.x + static_cast<float>(x) - there.x),
                        saturate<int>(here.y + static_cast<float>(y) - there.y));
    forwarding_ = false;
    return true;
}

void VUpgradeTab::onMouseLeave() {
    manager.releaseMouse(id);
    hovered_ = false;
    // Locked and owned upgrades stop here and keep their layer, which `keptTab` needs to find the
    // owned tabs.
    if (!canAfford()) return;
    setPreview(false);
    setTabLayer(kNormal);
}

bool VUpgradeTab::handleMessage(const ui::Message& message) {
    if (message.type == ui::kButtonPress && message.name == "btn_buy_upgrade") buy();
    return false;
}

// Returns false and changes nothing when the upgrade cannot be bought. The check is repeated here
// because `buyAll` comes without a button press and each purchase lowers the money for the next.
bool VUpgradeTab::buy() {
    ZephyrWorld* world = findZephyrWorld(context);
    if (!world || !canAfford()) return false;
    const Upgrade& bought = *upgrade_;
    // Marks the tab for removal: the list destroys tabs on this layer at its next timer tick or
    // layout.
    setTabLayer(kOwned);
    // The preview is ended before the grant, so that the purchase does not build on a previewed
    // state.
    if (previewing_) {
        previewing_ = false;
        world->upgrades.endPreview(bought.name, bought.category, spider.get());
    }
    world->upgrades.grant(bought.name, bought.category, true, nullptr);
    // Charged to the same value that `canAfford` read, so check and payment agree in both modes.
    world->values.add(moneyValue(*world), -static_cast<double>(bought.cost), 0, true);
    if (isStory(*world)) {
        const int level = world->levels.currentLevel();
        // The location's cash is a whole number, so the price is converted first: 500 in cash less
        // a cost of 150 leaves 350. The floor at 0 keeps a negative cost from adding cash.
        const int price = std::max(0, saturate<int>(bought.cost));
        world->levels.setCurrentLocationCash(world->levels.locationCash(level) - price);
    }
    if (bought.category == "gameplay") world->values.add("num_char_upgrades", 1, 0, true);
    if (isStory(*world)) {
        // The order of these writes matters: `add-value` is written twice, first the level and
        // then the upgrade's name, between the begin and end marks.
        setStateValue(world->stateMap, "begin-status", "UpgradeChosenStory");
        setStateValue(world->stateMap, "add-value", std::to_string(world->levels.currentLevel()));
        setStateValue(world->stateMap, "add-value", bought.name);
        setStateValue(world->stateMap, "end-status", "UpgradeChosenStory");
    }
    world->sound.playSfx(kPurchaseSound, false);
    return true;
}

std::string VUpgradeTab::describe() const {
    std::string text = " upgrade=" + (upgrade_ ? upgrade_->name : std::string("-")) + " tab=" + std::to_string(layer_);
    if (upgrade_) text += " state=" + std::to_string(upgrade_->state);
    if (previewing_) text += " preview";
    if (hovered_) text += " inside";
    return text;
}

// One `UpgradeSelect` serves all the tabs of the list, and with it one glow.
VUpgradeList::VUpgradeList(ui::WindowManager& owner, script::ScriptContext& runContext)
    : RScrollable(owner), context(runContext), select_(std::make_shared<UpgradeSelect>(runContext)) {}

void VUpgradeList::postChildrenInit(const ui::Style& style) {
    RScrollable::postChildrenInit(style);
    // Drives `onTimer`, which keeps the tabs current without being told of purchases.
    manager.addTimer(id, kTickMs, false);
}

bool VUpgradeList::showCategory(const std::string& shown) {
    // Showing the same category again rebuilds nothing; it just reports whether any tabs are left.
    if (shown == category_) return !tabIds_.empty();
    for (const ui::WindowId tabId : tabIds_) {
        ui::Window* tab = manager.findWindow(tabId);
        if (tab && tab->parent) manager.destroyWindow(tab);
    }
    tabIds_.clear();
    category_ = shown;
    if (ZephyrWorld* world = findZephyrWorld(context)) {
        // Comes before the loop because the filter there leaves out upgrades under preview.
        world->upgrades.endPreview({}, {}, nullptr);
        for (const auto& [upgradeName, upgrade] : world->upgrades.category(shown)) {
            ui::Window* content = contentWindow();
            // Without a content window there is nowhere to put tabs, so the category stays empty
            // and the result is false.
            if (!content) break;
            if (upgrade->state == kUpgradeOwned || upgrade->state == kUpgradePreviewed || upgrade->hidden) continue;
            addTab(upgrade, *content);
        }
    }
    scrollTo(1);
    scrollTo(0);
    relayout();
    return !tabIds_.empty();
}

void VUpgradeList::addTab(const std::shared_ptr<Upgrade>& upgrade, ui::Window& content) {
    // The script builds a tab into a holder of its own; the holder and whatever else it made go at once.
    const auto holder = std::make_unique<RWindow>(manager);
    context.runScriptInWindow(context.luaThread(), *holder, kUpgradeScript);
    // Searched inside the holder, so tabs that are already in the list cannot be found by mistake.
    auto* tab = dynamic_cast<VUpgradeTab*>(holder->findByName("upgrade_tab"));
    if (!tab || !tab->parent) {
        context.log.log("[zephyr] scripts/upgrade.lua made no upgrade_tab");
        return;
    }
    // The tab has to leave the holder before the function ends, or it would be destroyed along
    // with it. `taken` owns it until the content window does, which keeps the raw pointer valid in
    // between.
    std::unique_ptr<ui::Window> taken = tab->parent->removeChild(tab);
    tab->setUpgrade(upgrade);
    tab->spider = select_;
    tabIds_.push_back(tab->id);
    content.addChild(std::move(taken));
}

// Besides looking the tab up, this destroys it when it is owned. Null means the id is to be
// dropped, which both callers do by building a new id list.
VUpgradeTab* VUpgradeList::keptTab(ui::WindowId tabId) {
    auto* tab = dynamic_cast<VUpgradeTab*>(manager.findWindow(tabId));
    if (!tab) return nullptr;
    if (tab->tabLayer() == VUpgradeTab::kOwned) {
        if (tab->parent) manager.destroyWindow(tab);
        return nullptr;
    }
    return tab;
}

void VUpgradeList::refit() {
    if (ui::Window* content = contentWindow()) {
        // Cleared first, so that the fit starts from the tabs alone and the height can shrink
        // after one has gone.
        content->rect.w = 0;
        content->rect.h = 0;
        content->fitToChildren();
    }
    const ui::SliderWindow* slider = sliderWindow();
    // Applies the present scroll position again, now against the new content height.
    scrollTo(slider ? slider->value() : 0);
}

void VUpgradeList::relayout() {
    const auto order = [this](ui::WindowId left, ui::WindowId right) {
        const auto* a = dynamic_cast<const VUpgradeTab*>(manager.findWindow(left));
        const auto* b = dynamic_cast<const VUpgradeTab*>(manager.findWindow(right));
        // Ids without a tab sort last. Two of them compare equal, as a strict ordering requires.
        if (!a || !b) return a != nullptr && b == nullptr;
        if (a->tabLayer() != b->tabLayer()) return a->tabLayer() < b->tabLayer();
        const float costA = a->upgrade() ? a->upgrade()->cost : 0;
        const float costB = b->upgrade() ? b->upgrade()->cost : 0;
        return costA < costB;
    };
    // Sorts by layer, then by cost: on one layer a tab for 100 comes before one for 300, and equal
    // ones keep their order.
    std::stable_sort(tabIds_.begin(), tabIds_.end(), order);
    std::vector<ui::WindowId> kept;
    int height = 0;
    for (const ui::WindowId tabId : tabIds_) {
        VUpgradeTab* tab = keptTab(tabId);
        if (!tab) continue;
        tab->rect.x = 0;
        // Stacks the tabs without gaps: heights of 60, 60 and 80 give y 0, 60 and 120.
        tab->rect.y = height;
        height = saturatingAdd(height, tab->rect.h);
        kept.push_back(tabId);
    }
    tabIds_ = std::move(kept);
    refit();
}

// Closes the gap left by a bought tab step by step, whereas `relayout` places everything at once.
// It does not sort, so the tabs keep their order while their layers change.
bool VUpgradeList::onTimer() {
    std::vector<ui::WindowId> kept;
    int height = 0;
    bool moved = false;
    for (const ui::WindowId tabId : tabIds_) {
        VUpgradeTab* tab = keptTab(tabId);
        if (!tab) continue;
        tab->refreshState();
        if (tab->rect.y > height) {
            // Moves up by at most one step and stops at the target: a tab 3 pixels too low lands
            // exactly in place even if the step is larger.
            tab->rect.y = std::max(height, tab->rect.y - kSlidePixels);
            moved = true;
        }
        // Adds up the final positions, not the current ones, so the tabs below a gap slide at the
        // same time.
        height = saturatingAdd(height, tab->rect.h);
        kept.push_back(tabId);
    }
    tabIds_ = std::move(kept);
    if (moved) refit();
    return true;
}

void VUpgradeList::buyAll() {
    // Goes in list order, and `buy` refuses what the remaining money does not cover. With 100 and
    // tabs for 40, 50 and 60, the first two are bought, 10 is left and the third is refused.
    const std::vector<VUpgradeTab*> shown = tabs();
    std::vector<ui::WindowId> ids;
    ids.reserve(shown.size());
    for (const VUpgradeTab* tab : shown) ids.push_back(tab->id);
    // A purchase may change the list, so each tab is looked up again.
    for (const ui::WindowId tabId : ids) {
        if (auto* tab = dynamic_cast<VUpgradeTab*>(manager.findWindow(tabId))) tab->buy();
    }
}

// Ids whose windows have gone are skipped. The pointers hold only until a tab is destroyed, so
// callers that change the list should keep ids instead.
std::vector<VUpgradeTab*> VUpgradeList::tabs() const {
    std::vector<VUpgradeTab*> found;
    for (const ui::WindowId tabId : tabIds_) {
        if (auto* tab = dynamic_cast<VUpgradeTab*>(manager.findWindow(tabId))) found.push_back(tab);
    }
    return found;
}

std::string VUpgradeList::describe() const {
    return RScrollable::describe() + " category=" + (category_.empty() ? std::string("-") : category_) +
           " tabs=" + std::to_string(tabIds_.size());
}

}  // namespace kestrel::games::zephyr
