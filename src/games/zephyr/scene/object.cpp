/*
 * Builds a scene object from a table, then switches its images, plays its animations and copies
 * it. `loadFromTable` fills the fields and the maps of assets, children and texts, recursing into
 * child tables; `finishLoad` must follow, as it picks the starting image, also for the children.
 * From there `setState` selects what is shown, and the animation methods read the asset and state
 * it stored. A budget shared by nested loads bounds the entries they create.
 */
#include "games/zephyr/scene/object.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"
#include "games/zephyr/scene/asset.h"
#include "games/zephyr/scene/style_chain.h"
#include "games/zephyr/scene/text_sprite.h"
#include "games/zephyr/zephyr_world.h"
#include "script/script_context.h"
#include "ui/style.h"

namespace kestrel::games::zephyr {
namespace {

// Only names depend on it, so it may run on across game switches.
int objectCounter = 0;

// Fills in for a scale element that the table leaves out. It lies far below usable scales, so 0
// and negative values still count as given.
constexpr double kNoScale = -1e30;

/// A table whose entries share their tables can fan out beyond any nesting limit. Every child, text and asset costs
/// lookups along its whole chain, so one outermost load spends at most this many entry levels: thousands of shallow
/// entries, or a few hundred at the deepest nesting.
constexpr int kMaxEntryLevelsPerLoad = 32768;

/// The entry levels spent by the outermost load that is running. Main thread only.
struct EntryLoad {
    int nesting = 0;
    int spent = 0;
};
EntryLoad entryLoad;

// Held by `loadFromTable` while it runs. The loads of children open scopes inside their parent's,
// so they draw on the same budget, and only the end of the outermost one clears it.
class EntryLoadScope {
public:
    EntryLoadScope() { ++entryLoad.nesting; }
    ~EntryLoadScope() {
        if (--entryLoad.nesting == 0) entryLoad.spent = 0;
    }
    EntryLoadScope(const EntryLoadScope&) = delete;
    EntryLoadScope& operator=(const EntryLoadScope&) = delete;
};

/// Object levels above this chain: each child adds its table and the children table around it.
int nestingOf(const StyleChain& chain) {
    // A root chain of length 1 gives 0, its child's of length 3 gives 1 and a grandchild's of
    // length 5 gives 2.
    return (chain.length() - 1) / 2;
}

template <class Map>
auto findLower(const Map& map, const std::string& key) -> typename Map::mapped_type {
    const auto found = map.find(asciiLower(key));
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}

}  // namespace

// The name can still use `objectType`, because the base class is initialized before the member
// that moves it away. Named objects count too: at 12, an unnamed "vbutton" becomes
// "object_vbutton12".
VObject::VObject(script::ScriptContext& runContext, const std::string& objectName, std::string objectType)
    : VSprite(runContext, objectName.empty() ? "object_" + objectType + std::to_string(objectCounter) : objectName),
      type(std::move(objectType)) {
    ++objectCounter;
}

VObject::~VObject() = default;

int VObject::objectCount() {
    return objectCounter;
}

std::shared_ptr<VObject> makeObject(script::ScriptContext& context, const std::string& name, const std::string& type) {
    return std::make_shared<VObject>(context, name, type);
}

// With row vectors the product applies from left to right: the pivot moves to the origin, the turn
// follows, and the pivot moves back. For pivot (10, 0) and a quarter turn, the point (20, 0)
// becomes (10, 0), then (0, 10), then (10, 10).
Mat3 pivotRotation(float pivotX, float pivotY, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const Mat3 turn{{c, s, 0, -s, c, 0, 0, 0, 1}};
    return Mat3::translation(-pivotX, -pivotY).multiply(turn).multiply(Mat3::translation(pivotX, pivotY));
}

// Clears what a load collects, but not flags such as `visible`, which a second load therefore
// keeps when its tables do not set them. Children and texts are detached from the sprite while the
// maps still hold them.
void VObject::reset() {
    assets.clear();
    currentAsset.clear();
    currentState.clear();
    for (const auto& [key, child] : childObjects) removeChild(child.get());
    for (const auto& [key, text] : texts) removeChild(text.get());
    childObjects.clear();
    texts.clear();
    properties.clear();
    loaded = false;
}

// Can run again on the same object, since it starts from `reset`. Flags come first, so later log
// lines carry the name from the table.
void VObject::loadFromTable(const StyleChain& chain) {
    const EntryLoadScope scope;
    reset();
    readFlags(chain);
    readPlacement(chain);
    loadAssets(chain);
    loadChildren(chain);
    loadTexts(chain);
    readProperties(*chain.primary);
    autoAsset = chain.getString("autoAsset", {}, 0);
    autoState = chain.getString("autoState", {}, 0);
}

void VObject::readFlags(const StyleChain& chain) {
    leaf = chain.getBool("leaf", leaf, -1);
    visible = chain.getBool("visible", visible, -1);
    mouse = chain.getBool("mouse", mouse, -1);
    clickable = chain.getBool("clickable", clickable, -1);
    continuous = chain.getBool("continuous", continuous, -1);
    setLayer(chain.getInt("layer", layer, -1));
    if (auto found = chain.lookupString("type", -1)) type = std::move(*found);
    spriteLayer = chain.getInt("spriteLayer", spriteLayer, 1);
    if (auto found = chain.lookupString("name", -1)) name = std::move(*found);
    if (auto found = chain.lookupString("anchor", -1)) anchor = std::move(*found);
}

// A missing key leaves the field as it is, except for `vflip` and `hflip`, which go back to false.
void VObject::readPlacement(const StyleChain& chain) {
    if (const auto found = chain.lookupNumber("x", 0)) x = static_cast<float>(*found);
    if (const auto found = chain.lookupNumber("y", 0)) y = static_cast<float>(*found);
    matrixDirty = true;
    vflip = chain.getBool("vflip", false, 0);
    hflip = chain.getBool("hflip", false, 0);
    blend = chain.getInt("blend", blend, 0);
    if (const auto found = chain.lookupNumber("alpha", 0)) setAlpha(static_cast<float>(*found));
    if (const auto found = chain.lookupNumbers("tint", 4, 1, 0)) {
        const auto& t = *found;
        tint = {static_cast<float>(t[0]), static_cast<float>(t[1]), static_cast<float>(t[2]), static_cast<float>(t[3])};
    }
    if (const auto found = chain.lookupNumbers("rotation", 3, 0, 0)) {
        const auto& r = *found;
        rotation = pivotRotation(static_cast<float>(r[0]), static_cast<float>(r[1]), static_cast<float>(r[2]));
    }
    // One element serves both axes: {2} gives 2 and 2. {2, 3} gives 2 and 3 only when the world
    // has `fixbugs` set, else 2 and 2. A missing first element counts as 1.
    if (const auto found = chain.lookupNumbers("scale", 2, kNoScale, 0)) {
        const auto& s = *found;
        const double first = s[0] > kNoScale ? s[0] : 1;
        double second = first;
        const ZephyrWorld* world = findZephyrWorld(context);
        if (world && world->fixbugs && s[1] > kNoScale) second = s[1];
        if (second != first && context.onceKeys.first("zephyr-F3")) {
            context.log.log(
                "[fix] F3 VObject scale: the y scale is scale[2] (without the repair the first element serves both "
                "axes)");
        }
        scaleX = static_cast<float>(first);
        scaleY = static_cast<float>(second);
    }
}

void VObject::loadAssets(const StyleChain& chain) {
    const std::unique_ptr<ui::Style> table = chain.lookupChild("assets", -1);
    if (!table) return;
    const ChainLevel level(*table, &chain);
    table->forEachEntry([&](const std::string& key, const ui::Style* entry, const std::optional<std::string>&) {
        if (!entry || !spendEntry(chain)) return;
        const ChainLevel entryLevel(*entry, &level.chain());
        const std::string assetName = asciiLower(key);
        auto asset = std::make_shared<VAsset>(assetName);
        asset->load(entryLevel.chain());
        assets.insert_or_assign(assetName, std::move(asset));
    });
}

void VObject::loadChildren(const StyleChain& chain) {
    // Read from the object's own two tables and not along the chain, where a child without
    // `children` could meet the list of its parent and load it again.
    std::unique_ptr<ui::Style> table = chain.primary->child("children");
    if (!table && chain.secondary) table = chain.secondary->child("children");
    if (!table) return;
    if (nestingOf(chain) >= kMaxNesting) {
        if (context.onceKeys.first("zephyr-object-nesting")) {
            context.log.log("[zephyr] VObject " + name + ": children nested deeper than " +
                            std::to_string(kMaxNesting) + " levels are not loaded");
        }
        return;
    }
    const ChainLevel level(*table, &chain);
    table->forEachEntry([&](const std::string& key, const ui::Style* entry, const std::optional<std::string>&) {
        if (!entry || !spendEntry(chain)) return;
        const ChainLevel entryLevel(*entry, &level.chain());
        const std::string childName = asciiLower(key);
        // Children are plain VObjects whatever `type` their table gives, so a type of "vbutton"
        // does not make a button.
        std::shared_ptr<VObject> child = makeObject(context, childName, "autochild");
        child->loadFromTable(entryLevel.chain());
        addChild(child);
        childObjects.insert_or_assign(childName, std::move(child));
    });
}

void VObject::loadTexts(const StyleChain& chain) {
    const std::unique_ptr<ui::Style> table = chain.lookupChild("text", 0);
    if (!table) return;
    const ChainLevel level(*table, &chain);
    table->forEachEntry([&](const std::string& key, const ui::Style* entry, const std::optional<std::string>&) {
        if (!entry || !spendEntry(chain)) return;
        const ChainLevel entryLevel(*entry, &level.chain());
        std::shared_ptr<TextSprite> text = makeTextSprite(context, {});
        text->loadFromStyle(entryLevel.chain());
        addChild(text);
        texts.insert_or_assign(asciiLower(key), std::move(text));
    });
}

// The deeper the object, the dearer its entries: one of the root costs 1 and one at nesting 63
// costs 64, so the budget covers 32768 of the first kind or 512 of the second. A refused entry
// spends nothing, so a cheaper one after it may still fit.
bool VObject::spendEntry(const StyleChain& chain) {
    const int cost = nestingOf(chain) + 1;
    if (entryLoad.spent + cost > kMaxEntryLevelsPerLoad) {
        if (context.onceKeys.first("zephyr-object-fanout")) {
            context.log.log("[zephyr] VObject " + name +
                            ": too many children, texts and assets in one table; the rest are not loaded");
        }
        return false;
    }
    entryLoad.spent += cost;
    return true;
}

// Takes keyed texts from the object's own table alone, so a text that another reader uses, such as
// `name`, becomes a property too.
void VObject::readProperties(const ui::Style& table) {
    table.forEachEntry([&](const std::string& key, const ui::Style*, const std::optional<std::string>& text) {
        if (!key.empty() && text) properties.insert_or_assign(asciiLower(key), *text);
    });
}

// The starting asset is the current one if already set, else `autoAsset`, else the first by key.
void VObject::finishLoad() {
    if (!currentAsset.empty()) {
        setState(currentAsset, currentState, "default");
    } else if (!autoAsset.empty()) {
        setState(autoAsset, autoState, "default");
    } else if (!assets.empty()) {
        setState(assets.begin()->first, autoState, "default");
    }
    if (continuous) playAnim({}, true, false, 0);
    loaded = true;
    // Held, as a child's load may change the map.
    const auto held = childObjects;
    for (const auto& [key, child] : held) {
        if (child) child->finishLoad();
    }
}

// Only this object forgets its state. A child keeps its own, because its `finishLoad` prefers the
// current asset.
void VObject::resetToStart() {
    currentAsset.clear();
    currentState.clear();
    finishLoad();
}

void VObject::setState(const std::string& asset, const std::string& state, const std::string& fallback) {
    const auto found = assets.find(asset);
    if (found == assets.end() || !found->second) {
        clearImage();
        currentAsset.clear();
        currentState.clear();
        return;
    }
    // `record` points into the asset, so the asset is held until the call ends.
    const std::shared_ptr<VAsset> held = found->second;
    currentAsset = asset;
    std::string used = state;
    VAssetState* record = held->findState(state);
    // If "over" is missing and the fallback is "default", the state stored below is "default", so
    // that the animation methods find a record under it. With both missing, the image and
    // `currentState` stay as they were.
    if (!record) {
        record = held->findState(fallback);
        used = fallback;
    }
    if (record) {
        if (record->hasReg) {
            regX = record->regX;
            regY = record->regY;
            hasRegPoint = true;
        }
        // After a failed load both pointers are empty, and the branches below clear the old
        // state's image.
        held->loadImage(*record, context);
        if (record->anim) {
            if (record->sheet) {
                setSheet(record->sheet);
            } else {
                clearImage();
            }
        } else if (record->texture) {
            setImage(record->texture);
        } else {
            clearImage();
        }
        setCurrentFrame(record->base);
        if (record->layer != VAssetState::kUnsetLayer) setLayer(record->layer);
        currentState = used;
    }
    // Last, since `playAnim` picks the record by the asset and state stored above.
    if (continuous) playAnim({}, true, false, 0);
}

void VObject::changeState(const std::string& state, const std::string& fallback) {
    if (!currentAsset.empty()) setState(currentAsset, state, fallback);
}

// An empty name is resolved in steps: the state's own `play`, then that of "default". An "over"
// state without `play` thus plays what "default" plays. A single-texture state starts nothing, not
// even in the children.
void VObject::playAnim(const std::string& animation, bool looping, bool withChildren, double delayMs) {
    const auto asset = assets.find(currentAsset);
    if (asset == assets.end() || !asset->second) return;
    const VAssetState* record = asset->second->findState(currentState);
    if (!record || !record->anim) return;
    std::string played = animation;
    if (played.empty()) played = record->play;
    if (played.empty()) {
        if (const VAssetState* fallback = asset->second->findState("default")) played = fallback->play;
    }
    VSprite::playAnim(played, looping, withChildren, delayMs);
}

void VObject::stopAnim(bool withChildren) {
    VSprite::stopAnim(withChildren);
    const auto asset = assets.find(currentAsset);
    if (asset == assets.end() || !asset->second) return;
    if (const VAssetState* record = asset->second->findState(currentState)) setCurrentFrame(record->base);
}

// The child shares the asset, and with it the loaded image. A layer in the state's record replaces
// `childLayer`, because `setState` runs later.
std::shared_ptr<VObject> VObject::addAssetChild(const std::string& asset, const std::string& state, int childLayer) {
    const auto found = assets.find(asset);
    if (found == assets.end()) return nullptr;
    std::shared_ptr<VObject> child = makeObject(context, {}, type);
    child->leaf = true;
    child->layer = childLayer;
    addChild(child);
    child->addAsset(found->second);
    child->setState(asset, state, "default");
    std::string key = asset;
    // A second "lamp" is stored as "lamp_0" and a third as "lamp_1".
    for (int suffix = 0; childObjects.contains(key); ++suffix) key = asset + "_" + std::to_string(suffix);
    childObjects.emplace(key, child);
    return child;
}

void VObject::addAsset(const std::shared_ptr<VAsset>& asset) {
    if (asset) assets.insert_or_assign(asciiLower(asset->name), asset);
}

std::string VObject::getProperty(const std::string& key, const std::string& fallback) const {
    const auto found = properties.find(asciiLower(key));
    return found == properties.end() ? fallback : found->second;
}

VObject* VObject::findChild(const std::string& childName) const {
    return findLower(childObjects, childName).get();
}

std::shared_ptr<VObject> VObject::getChild(const std::string& childName) const {
    return findLower(childObjects, childName);
}

TextSprite* VObject::findText(const std::string& textName) const {
    return findLower(texts, textName).get();
}

bool VObject::hasAsset(const std::string& asset) const {
    return assets.contains(asciiLower(asset));
}

// A target that is no VObject gets the sprite part alone. Assets are shared with the copy, while
// children and texts are made anew under the same keys.
void VObject::copyInto(VSprite& target) {
    if (auto* object = dynamic_cast<VObject*>(&target)) {
        const bool self = object == this;
        if (!self) object->assets = assets;
        // Virtual, so a target that is a button shows its own look and not this state.
        if (!currentAsset.empty()) object->setState(currentAsset, currentState, "default");
        object->type = type;
        object->childObjects.clear();
        object->continuous = continuous;
        if (!self) object->properties = properties;
        const auto heldChildren = childObjects;
        for (const auto& [key, child] : heldChildren) {
            if (!child) continue;
            std::shared_ptr<VObject> copy = makeObject(context, {}, {});
            child->copyInto(*copy);
            object->childObjects.insert_or_assign(key, copy);
            object->addChild(copy);
        }
        // Emptied first, as the children were: a copy onto itself keeps the text sprites it has and adds none.
        object->texts.clear();
        const auto heldTexts = texts;
        for (const auto& [key, text] : heldTexts) {
            std::shared_ptr<TextSprite> copy = makeTextSprite(context, {});
            if (text) copy->copyFrom(*text);
            object->texts.insert_or_assign(key, copy);
            object->addChild(copy);
        }
    }
    VSprite::copyInto(target);
}

}  // namespace kestrel::games::zephyr
