/*
 * Fills sprite windows with scene objects described by tables and runs a counter whose digits
 * roll. An object is loaded, finished and only then added to the scene. The counter works by
 * polling: `onTimer` compares the managed value with the last one, `refresh` splits a new value
 * into a target for each digit, and each digit's `tick` steps toward its target on the scene's
 * clock.
 */
#include "games/zephyr/scene/object_window.h"

#include <algorithm>

#include "base/numbers.h"
#include "games/zephyr/scene/style_chain.h"
#include "games/zephyr/scene/text_sprite.h"
#include "games/zephyr/sprites/effects.h"
#include "games/zephyr/zephyr_world.h"
#include "ui/style.h"

namespace kestrel::games::zephyr {

std::shared_ptr<VObject> addTableObject(SpriteScene& scene, script::ScriptContext& context, const ui::Style& entry) {
    const ChainLevel level(entry, nullptr);
    std::shared_ptr<VObject> object = makeObject(context, {}, {});
    object->loadFromTable(level.chain());
    object->finishLoad();
    scene.addSprite(object);

    // The entry's own list only: a `style` table carries no effects.
    for (const std::shared_ptr<SpriteEffect>& effect : readTableEffects(entry)) object->addEffect(effect);
    return object;
}

void addTableObjects(SpriteScene& scene, script::ScriptContext& context, const ui::Style& objects) {
    // The array entries count too, so this walks every nested table rather than the text keys alone.
    objects.forEachChild([&](const ui::Style& entry) { addTableObject(scene, context, entry); });
}

void VObjectWindow::postChildrenInit(const ui::Style& style) {
    VSpriteWindow::postChildrenInit(style);
    if (const std::unique_ptr<ui::Style> objects = style.child("objects")) {
        objects->forEachChild([this](const ui::Style& entry) { addObject(entry); });
    }
}

void VObjectWindow::addObject(const ui::Style& entry) {
    addTableObject(scene(), context, entry);
}

std::string VObjectWindow::describe() const {
    std::string text = VSpriteWindow::describe();
    int fitting = 0;
    int total = 0;
    for (const std::shared_ptr<VSprite>& root : scene().roots) {
        const auto [rootFitting, rootTotal] = countTextLines(*root);
        fitting += rootFitting;
        total += rootTotal;
    }
    if (total > 0) text += " lines=" + std::to_string(fitting) + "/" + std::to_string(total);
    return text;
}

std::shared_ptr<Digit> makeDigit(script::ScriptContext& context, const std::string& name) {
    return std::make_shared<Digit>(context, name);
}

void Digit::loadFromTable(const StyleChain& chain) {
    VObject::loadFromTable(chain);
    // This sprite is not in `texts`, so the base load does not remove the one from an earlier
    // load.
    if (textSprite) removeChild(textSprite.get());
    textSprite = makeTextSprite(context, {});
    addChild(textSprite);
    textSprite->loadFromStyle(chain);
    textSprite->setText("0");
    // One step behind the "0" on display, so even a target of 0 takes a step first.
    shown = -1;
}

void Digit::tick(bool paused) {
    VObject::tick(paused);
    if (!textSprite || !scene) return;
    const double now = scene->clock;
    // At most one step per tick, however long the last frame took. From 9 to 0 the digit counts
    // down through 8, 7 and so on; it does not wrap.
    if (now - lastStep < kStepMs || shown == target) return;
    shown += shown < target ? 1 : -1;
    textSprite->setText(std::to_string(shown));
    lastStep = now;
}

std::int64_t powerOfTen(int exponent) {
    std::int64_t power = 1;
    // 10 to the 18th is the largest power of ten that fits, hence the clamp; a negative exponent
    // gives 1.
    for (int i = 0; i < std::clamp(exponent, 0, 18); ++i) power *= 10;
    return power;
}

VRegister::~VRegister() {
    digits.clear();
}

void VRegister::postChildrenInit(const ui::Style& style) {
    // A missing or negative count leaves the row empty.
    numDigits = std::min(saturate<int>(style.number("numDigits").value_or(0)), kMaxDigits);
    const std::unique_ptr<ui::Style> digitTable = style.child("digit");
    if (digitTable && numDigits > 0) {
        const ChainLevel level(*digitTable, nullptr);
        const std::optional<double> width = level.chain().lookupNumber("w", 0);
        const int w = saturate<int>(width.value_or(0));
        for (int place = 0; place < numDigits; ++place) {
            std::shared_ptr<Digit> digit = makeDigit(context, "digit_" + std::to_string(powerOfTen(place)));
            digit->loadFromTable(level.chain());
            digit->finishLoad();
            scene().addSprite(digit);
            // Set after the load, so it replaces any position from the table. With a window 100
            // wide and `w` 20, the units stand at 80 and the tens at 60. The 64-bit product cannot
            // overflow.
            digit->x = static_cast<float>(static_cast<std::int64_t>(rect.w) - static_cast<std::int64_t>(place + 1) * w);
            digit->y = 0;
            digit->matrixDirty = true;
            digits.push_back(std::move(digit));
        }
    }
    valueContext = style.string("context").value_or("");
    refresh();
    VSpriteWindow::postChildrenInit(style);
}

int VRegister::currentValue() const {
    ZephyrWorld* world = findZephyrWorld(context);
    if (!world) return 0;
    ManagedValueStore& values = world->values;
    // Outside mode 0 the context does not matter. In mode 0, a worth of 500 and a level total of
    // 120 give 620 for "prelevel", 500 for "endlevel" and 120 otherwise.
    if (world->gameMode != 0) return values.getInt("current_level_total", 0);
    if (valueContext == "prelevel") {
        return saturatingAdd(values.getInt("current_worth", 0), values.getInt("current_level_total", 0));
    }
    if (valueContext == "endlevel") return values.getInt("current_worth", 0);
    return values.getInt("current_level_total", 0);
}

bool VRegister::onTimer() {
    const int now = currentValue();
    if (now != value) {
        value = now;
        refresh();
    }
    return VSpriteWindow::onTimer();
}

// For 305 the units get 5, the tens (5 - 5) / 10 = 0 and the hundreds (305 - 5) / 100 = 3, while
// the thousands stay hidden. The starting value of -1 gives a lone 0 through the clamp. Places
// beyond the row are dropped: two digits show 305 as 05.
void VRegister::refresh() {
    const std::int64_t shownValue = value;
    for (std::size_t place = 0; place < digits.size(); ++place) {
        const std::int64_t low = powerOfTen(static_cast<int>(place));
        const std::int64_t high = powerOfTen(static_cast<int>(place) + 1);
        Digit& digit = *digits[place];
        digit.visible = place == 0 || shownValue >= low;
        digit.target = static_cast<int>(std::clamp<std::int64_t>((shownValue % high - shownValue % low) / low, 0, 9));
    }
}

std::string VRegister::describe() const {
    return VSpriteWindow::describe() + " context=\"" + valueContext + "\" digits=" + std::to_string(digits.size()) +
           " value=" + std::to_string(value);
}

}  // namespace kestrel::games::zephyr
