/*
 * Builds the medals of a window from its style tables and shows a fading tooltip for the one under
 * the pointer. Loading runs from the window's tables through `addReward` into each medal, which
 * asks the world's achievements, by name, for its texts and whether it is dimmed. Pointer events
 * then put fade effects on the tooltip box, and `tick` hides the box once a fade-out has run its
 * course. The lid is a separate sprite that stays put until a script calls the native bound in the
 * constructor.
 */
#include "games/zephyr/screens/rewards_window.h"

#include "base/numbers.h"
#include "base/text.h"
#include "games/zephyr/scene/style_chain.h"
#include "games/zephyr/scene/text_sprite.h"
#include "games/zephyr/scene/tiled_object.h"
#include "games/zephyr/sprites/effects.h"
#include "games/zephyr/zephyr_world.h"
#include "script/native.h"
#include "script/script_context.h"
#include "ui/style.h"

namespace kestrel::games::zephyr {
namespace {

constexpr std::string_view kRewardPrefix = "reward_";
constexpr gfx::PointF kLidTarget{600, -600};

// Does nothing when no such window is bound to the call. The 0 is the number of values handed back
// to Lua.
int rewardWindowReady(script::NativeCall& call) {
    if (VRewardsWindow* window = boundWindow<VRewardsWindow>(call)) window->sendLidAway();
    return 0;
}

constexpr script::Native kRewardsNatives[] = {{"RewardWindowReady", rewardWindowReady}};

const Achievement* findAchievement(script::ScriptContext& context, const std::string& name) {
    const ZephyrWorld* world = findZephyrWorld(context);
    return world ? world->achievements.find(name) : nullptr;
}

// Without a world, or for a name that is no achievement, the answer is false, so such a medal is
// shown dimmed.
bool isEarned(script::ScriptContext& context, const std::string& name) {
    const ZephyrWorld* world = findZephyrWorld(context);
    const Achievement* achievement = world ? world->achievements.find(name) : nullptr;
    return achievement && world->achievements.isEarned(*achievement);
}

}  // namespace

void VReward::loadFromTable(const StyleChain& chain) {
    VObject::loadFromTable(chain);
    const std::unique_ptr<ui::Style> boxTable = chain.lookupChild("box", -1);
    // The box is made once and kept, so loading the same medal again refills it and adds no second
    // box.
    if (!box) {
        box = makeTiledObject(context, {}, {});
        // In a scene already, the box goes above the medals added before it.
        if (scene) {
            scene->addSprite(box);
        } else {
            addChild(box);
        }
    }
    // Looked up after the base load, because `addReward` creates the medal without a name of its
    // own.
    const Achievement* achievement = findAchievement(context, name);
    if (boxTable) {
        const ChainLevel level(*boxTable, &chain);
        box->loadFromTable(level.chain());
    }
    box->finishLoad();
    // Hidden after `finishLoad`, so that the tooltip starts out of sight whatever loading did;
    // `onMouseEnter` shows it.
    box->visible = false;
    box->x = static_cast<float>(chain.getNumber("boxX", 0, -1));
    box->y = static_cast<float>(chain.getNumber("boxY", 0, -1));
    box->matrixDirty = true;
    if (achievement) {
        header = makeText(chain, "headerStyle", achievement->title, 0);
        // The header must exist first, since its size is where the content starts: a header of
        // size 20 puts the content at y 20.
        content = makeText(chain, "contentStyle", achievement->description, header->size);
    }
}

std::shared_ptr<TextSprite> VReward::makeText(const StyleChain& chain, const char* styleKey,
                                              const std::string& stringKey, float top) {
    std::shared_ptr<TextSprite> text = makeTextSprite(context, {});
    // The style belongs to the entry or to the list around it, never to the levels beyond.
    if (const std::unique_ptr<ui::Style> style = chain.lookupChild(styleKey, 1)) {
        const ChainLevel level(*style, &chain);
        text->loadFromStyle(level.chain());
    }
    // Takes the box's size, so the box has to be loaded before its texts. Coming after the style,
    // this also replaces a size that the style may have set.
    text->setSize(box->w, box->h);
    text->setText(context.strings.format(stringKey));
    text->x = 0;
    text->y = top;
    text->matrixDirty = true;
    box->addChild(text);
    return text;
}

void VReward::finishLoad() {
    VObject::finishLoad();
    visible = true;
    // Decided at load time; an achievement earned later leaves the medal dim until `finishLoad`
    // runs again.
    if (!isEarned(context, name)) {
        alpha = kDimmed;
        tint = {kDimmed, kDimmed, kDimmed, 1};
    }
}

void VReward::onMouseEnter() {
    if (!box) return;
    // A box still fading out is taken up where it stands: re-entering at alpha 0.4 fades in from
    // 0.4, while a hidden box starts from 0.
    const float startAlpha = box->visible ? box->alpha : 0;
    box->visible = true;
    // The old fade-out has to be forgotten here, or `tick` would find it finished and hide the box
    // under the pointer.
    if (fadeOut) {
        box->removeEffect(*fadeOut);
        fadeOut.reset();
    }
    box->addEffect(std::make_shared<AlphaEffect>(true, 1.0F, kFadeInMs, startAlpha, 0));
}

void VReward::onMouseLeave() {
    if (!box) return;
    box->clearEffects();
    // Kept in a member as well as on the box, so that `tick` can tell when it has ended. It starts
    // from the current alpha, which avoids a jump if the fade-in was cut short.
    fadeOut = std::make_shared<AlphaEffect>(false, 1.0F, kFadeOutMs, box->alpha, 0);
    box->addEffect(fadeOut);
}

void VReward::tick(bool paused) {
    // Keeps the medal alive until the tick returns, even if an effect drops the scene's reference.
    // The medal must therefore be owned by a shared pointer, as in `addReward`.
    const std::shared_ptr<VSprite> hold = shared_from_this();
    if (fadeOut && !fadeOut->isActive()) {
        fadeOut.reset();
        if (box) box->visible = false;
    }
    VObject::tick(paused);
}

VRewardsWindow::VRewardsWindow(ui::WindowManager& owner, script::ScriptContext& runContext)
    : VSpriteWindow(owner, runContext), natives_(runContext) {
    for (const script::Native& native : kRewardsNatives) natives_.bind(native, id);
}

VRewardsWindow::~VRewardsWindow() {
    lid_.reset();
    rewards_.clear();
}

void VRewardsWindow::postChildrenInit(const ui::Style& style) {
    if (const std::unique_ptr<ui::Style> lidTable = style.child("box_top")) {
        lid_ = makeObject(context, {}, {});
        const ChainLevel level(*lidTable, nullptr);
        lid_->loadFromTable(level.chain());
        lid_->finishLoad();
        scene().addSprite(lid_);
    }
    if (const std::unique_ptr<ui::Style> rewards = style.child("rewards")) {
        const ChainLevel level(*rewards, nullptr);
        // Plain values in the table arrive without a style and are skipped. Entries see the list
        // through the chain, so medals can share the text styles written there.
        rewards->forEachEntry([&](const std::string& key, const ui::Style* entry, const std::optional<std::string>&) {
            if (entry) addReward(key, *entry, level.chain());
        });
    }
    VSpriteWindow::postChildrenInit(style);
}

void VRewardsWindow::addReward(const std::string& key, const ui::Style& entry, const StyleChain& rewardsChain) {
    const std::string lowered = asciiLower(key);
    // Also filters out the tables that are no medals, such as a shared `headerStyle`.
    if (!lowered.starts_with(kRewardPrefix)) return;
    // Keys that differ only in case meet in one slot, so "Reward_A" and "reward_a" give one medal
    // and one sprite.
    std::shared_ptr<VReward>& reward = rewards_[lowered];
    if (!reward) {
        reward = std::make_shared<VReward>(context);
        scene().addSprite(reward);
    }
    const ChainLevel level(entry, &rewardsChain);
    reward->loadFromTable(level.chain());
    reward->finishLoad();
}

void VRewardsWindow::sendLidAway() {
    if (lid_) lid_->addEffect(std::make_shared<SpriteMove>(kLidTarget, kLidMoveMs, kLidAcceleration, kLidDelayMs));
}

std::string VRewardsWindow::describe() const {
    std::string text = VSpriteWindow::describe();
    int earned = 0;
    // Asked afresh, so the count can run ahead of the medals' dimming, which dates from loading.
    for (const auto& [key, reward] : rewards_) earned += isEarned(context, reward->name);
    text += " rewards=" + std::to_string(rewards_.size()) + " earned=" + std::to_string(earned);
    if (lid_) text += " lid=" + std::to_string(saturate<int>(lid_->x)) + "," + std::to_string(saturate<int>(lid_->y));
    if (scene().hoveredSprite) text += " hover=" + scene().hoveredSprite->name;
    for (const auto& [key, reward] : rewards_) {
        if (!reward->box || !reward->box->visible) continue;
        const auto [fitting, all] = countTextLines(*reward->box);
        text += " tip=" + reward->name + " lines=" + std::to_string(fitting) + "/" + std::to_string(all);
    }
    return text;
}

}  // namespace kestrel::games::zephyr
