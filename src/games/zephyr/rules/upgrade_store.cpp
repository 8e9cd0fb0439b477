/*
 * Keeps the upgrades of one location and moves each between locked, available, previewed and
 * owned. setupLocation runs unlockToLevel, which loads the file if there is one, restores owned
 * upgrades from the progress, then grants or unlocks what the level permits. Later grants and
 * previews change the state and pass through applyObjects to the scene, which touches only objects
 * that refreshTargets has marked present. categories_ and previewed_ share ownership of the
 * upgrades, so a new load empties both.
 */
#include "games/zephyr/rules/upgrade_store.h"

#include <algorithm>

#include "assets/xml_document.h"
#include "base/numbers.h"
#include "base/text.h"
#include "games/zephyr/rules/progress_store.h"

namespace kestrel::games::zephyr {
namespace {

// A preview counts as owned, so it can satisfy another upgrade's requirement and leaves the count
// of countNotOwned.
bool isOwnedState(int state) {
    return state == kUpgradeOwned || state == kUpgradePreviewed;
}

/// The attributes `effect` and `recursive` are off only when they say so exactly.
bool flagAttribute(pugi::xml_node node, const char* name) {
    // pugixml gives "" for a missing attribute, which therefore counts as on; so does "False" with
    // a capital.
    return std::string_view(node.attribute(name).value()) != "false";
}

void readObject(pugi::xml_node node, Upgrade& upgrade) {
    const std::string name = node.attribute("name").value();
    // A second object of the same name overwrites the first. Object names keep their case, unlike
    // upgrade names.
    UpgradeObject& object = upgrade.objects[name];
    object = {name,
              node.attribute("asset").value(),
              node.attribute("state").value(),
              flagAttribute(node, "effect"),
              flagAttribute(node, "recursive"),
              false};
}

std::shared_ptr<Upgrade> readUpgrade(pugi::xml_node node, const std::string& category) {
    auto upgrade = std::make_shared<Upgrade>();
    upgrade->name = asciiLower(node.attribute("name").value());
    // The name is the key in the category and in the progress, so an upgrade without one is
    // dropped; the caller skips the null.
    if (upgrade->name.empty()) return nullptr;
    upgrade->category = category;
    upgrade->hidden = asciiLower(node.attribute("hidden").value()) == "true";
    for (const pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view element = child.name();
        if (element == "object") {
            readObject(child, *upgrade);
            continue;
        }
        const std::string text = assets::xmlNodeText(child);
        if (element == "cost") {
            upgrade->cost = narrowToFloat(leadingNumber(text).value_or(0));
        } else if (element == "minlevel") {
            upgrade->minLevel = leadingInteger(text);
        } else if (element == "maxlevel") {
            upgrade->maxLevel = leadingInteger(text);
        } else if (element == "enabled") {
            upgrade->enabled = leadingInteger(text);
        } else if (element == "requires") {
            // Each element adds one name, and all of them must be met; a repeated name has no
            // further effect.
            upgrade->requirements.insert(asciiLower(text));
        } else {
            upgrade->attributes[std::string(element)] = text;
        }
    }
    return upgrade;
}

}  // namespace

std::string Upgrade::attribute(std::string_view key) const {
    const auto found = attributes.find(key);
    return found == attributes.end() ? std::string() : found->second;
}

void makeOwned(Upgrade& upgrade) {
    // A second call would otherwise record owned as the state to return to. An upgrade that goes
    // from available (1) through preview (4) to owned (3) ends with previousState 1.
    if (upgrade.state == kUpgradeOwned) return;
    // A preview that becomes a purchase keeps the state from before the preview.
    if (upgrade.state != kUpgradePreviewed) upgrade.previousState = upgrade.state;
    upgrade.state = kUpgradeOwned;
}

void UpgradeStore::load(ByteView file) {
    categories_.clear();
    previewed_.clear();
    assets::XmlDocument document;
    // A file that cannot be parsed leaves the location without upgrades and sets loadFailed_,
    // until a later load succeeds.
    if (!document.loadBytes(file)) {
        categories_.clear();
        loadFailed_ = true;
        return;
    }
    loadFailed_ = false;
    const auto store = [this](std::shared_ptr<Upgrade> upgrade) {
        if (!upgrade) return;
        const std::string name = upgrade->name;
        // When a category lists a name twice, the later upgrade wins.
        categories_[upgrade->category][name] = std::move(upgrade);
    };
    for (const pugi::xml_node node : document.root().children()) {
        if (node.type() != pugi::node_element) continue;
        const std::string_view element = node.name();
        if (element == "upgrade") {
            store(readUpgrade(node, {}));
        } else if (element == "upgradetype") {
            const std::string category = asciiLower(node.attribute("type").value());
            for (const pugi::xml_node child : node.children()) {
                if (child.type() == pugi::node_element && asciiLower(child.name()) == "upgrade") {
                    store(readUpgrade(child, category));
                }
            }
        }
    }
}

void UpgradeStore::applyProgress() {
    if (noProgress) return;
    for (auto& [category, upgrades] : categories_) {
        for (auto& [name, upgrade] : upgrades) {
            // A saved upgrade is restored only inside its level range: with 3 to 5 it is not owned
            // through the progress at level 6. makeOwned is used instead of grant because the
            // record exists already and the scene is left alone.
            if (upgrade->minLevel <= level_ && level_ <= upgrade->maxLevel &&
                progress_.getInt(progressKey(*upgrade), 0) == 1) {
                makeOwned(*upgrade);
            }
        }
    }
}

bool UpgradeStore::requirementsMet(const Upgrade& upgrade) const {
    // Both names are stored lower-cased already.
    const UpgradeCategory& siblings = categories_.find(upgrade.category)->second;
    return std::all_of(upgrade.requirements.begin(), upgrade.requirements.end(), [&](const std::string& name) {
        const auto found = siblings.find(name);
        return found != siblings.end() && isOwnedState(found->second->state);
    });
}

void UpgradeStore::setupLocation(std::string_view location, int level, std::optional<ByteView> file, int minGate,
                                 int grantGate, bool grantLevelList, const std::vector<UpgradeName>& levelList,
                                 UpgradeSpider* spider) {
    // Set before anything is restored or granted, because progressKey builds the saved names from
    // it.
    location_ = std::string(location);
    // A location without a file has no upgrades; keeping the last location's would save them under this one's keys.
    if (!file) {
        categories_.clear();
        previewed_.clear();
    }
    unlockToLevel(level, file, minGate, grantGate, spider);
    if (!grantLevelList) return;
    // These grants are not saved, so the progress does not bring them back. Names the store does
    // not know are ignored.
    for (const auto& [name, category] : levelList) grant(name, category, false, spider);
}

void UpgradeStore::unlockToLevel(int level, std::optional<ByteView> file, int minGate, int grantGate,
                                 UpgradeSpider* spider) {
    // applyProgress compares with level_, so it has to be set first.
    level_ = level;
    if (file) load(*file);
    // Restored upgrades must be owned before the pass below, which checks the requirements against
    // them.
    applyProgress();
    for (auto& [category, upgrades] : categories_) {
        for (auto& [name, upgrade] : upgrades) {
            if (isOwnedState(upgrade->state) || !requirementsMet(*upgrade)) continue;
            // Both the level and the gate must reach `enabled`. At level 6 with a gate of 4, an
            // upgrade enabled at 5 is not granted and can only become available below; with a gate
            // of -1 it is granted and saved.
            if ((grantGate < 0 || grantGate >= upgrade->enabled) && level >= upgrade->enabled) {
                grant(upgrade->name, upgrade->category, true, spider);
            } else if ((minGate < 0 || minGate >= upgrade->minLevel) && upgrade->minLevel <= level &&
                       level <= upgrade->maxLevel && upgrade->state == kUpgradeLocked) {
                // Only a locked upgrade gets here, and locked is kept as the state before this
                // one.
                upgrade->previousState = kUpgradeLocked;
                upgrade->state = kUpgradeAvailable;
            }
        }
    }
}

void UpgradeStore::applyObjects(const Upgrade& upgrade, UpgradeSpider* spider) {
    if (!sprites) return;
    for (const auto& [name, object] : upgrade.objects) {
        if (!object.present) continue;
        // A state alone changes the look, asset and state together change both, and neither of
        // them resets the object. An asset without a state changes nothing, though the spider is
        // still told.
        if (object.asset.empty()) {
            if (object.state.empty()) {
                sprites->resetObject(name);
            } else {
                sprites->setObjectState(name, object.state);
            }
        } else if (!object.state.empty()) {
            sprites->setObjectAssetState(name, object.asset, object.state);
        }
        if (spider && object.effect) spider->applied(upgrade, name);
    }
}

bool UpgradeStore::grant(std::string_view name, std::string_view category, bool save, UpgradeSpider* spider) {
    // The store may hold the last reference while the upgrade leaves the preview list.
    const std::shared_ptr<Upgrade> upgrade = [&]() -> std::shared_ptr<Upgrade> {
        const auto found = categories_.find(asciiLower(category));
        if (found == categories_.end()) return nullptr;
        const auto entry = found->second.find(asciiLower(name));
        return entry == found->second.end() ? nullptr : entry->second;
    }();
    if (!upgrade) return false;
    // Cost, level and requirements are not checked here; that is up to the caller. Granting an
    // owned upgrade again keeps its state but applies its objects once more and returns true.
    makeOwned(*upgrade);
    applyObjects(*upgrade, spider);
    // Takes a bought upgrade off the preview list, or endPreview would turn the purchase back.
    std::erase(previewed_, upgrade);
    if (save && !noProgress) progress_.setInt(progressKey(*upgrade), 1);
    return true;
}

void UpgradeStore::preview(std::string_view name, std::string_view category, UpgradeSpider* spider) {
    Upgrade* upgrade = find(name, category);
    if (!upgrade || upgrade->state == kUpgradeLocked || upgrade->state == kUpgradeOwned) return;
    // The preview list shares ownership, so the shared pointer is fetched again; both lookups
    // succeed because find has just returned this upgrade.
    const std::shared_ptr<Upgrade>& shared = categories_.find(upgrade->category)->second.find(upgrade->name)->second;
    if (std::find(previewed_.begin(), previewed_.end(), shared) == previewed_.end()) previewed_.push_back(shared);
    // Previewing again must not record previewed as the state to return to, or endPreview could
    // not restore the real one.
    if (upgrade->state != kUpgradePreviewed) {
        upgrade->previousState = upgrade->state;
        upgrade->state = kUpgradePreviewed;
    }
    applyObjects(*upgrade, spider);
}

void UpgradeStore::endPreview(std::string_view name, std::string_view category, UpgradeSpider* spider) {
    const std::string wantedName = asciiLower(name);
    const std::string wantedCategory = asciiLower(category);
    const auto matches = [&](const std::shared_ptr<Upgrade>& upgrade) {
        return (wantedCategory.empty() || upgrade->category == wantedCategory) &&
               (wantedName.empty() || upgrade->name == wantedName);
    };
    // The copy keeps the loop valid even if a sprite or spider call changes previewed_.
    const std::vector<std::shared_ptr<Upgrade>> listed = previewed_;
    for (const std::shared_ptr<Upgrade>& upgrade : listed) {
        if (!matches(upgrade)) continue;
        // A previewed upgrade that was available has state 4 and previousState 1; it returns to 1,
        // and 4 is not kept as a previous state.
        if (upgrade->previousState != upgrade->state) {
            const int old = upgrade->state;
            upgrade->state = upgrade->previousState;
            if (old != kUpgradePreviewed) upgrade->previousState = old;
        }
        if (!sprites) continue;
        for (const auto& [objectName, object] : upgrade->objects) {
            if (!object.present) continue;
            sprites->resetObject(objectName);
            if (spider && object.effect) spider->applied(*upgrade, objectName);
        }
    }
    // Removes the same matches from the live list, with or without a scene.
    std::erase_if(previewed_, matches);
}

Upgrade* UpgradeStore::find(std::string_view name, std::string_view category) const {
    const auto found = categories_.find(asciiLower(category));
    if (found == categories_.end()) return nullptr;
    const auto entry = found->second.find(asciiLower(name));
    // The pointer does not keep the upgrade alive; a later load or clear can free it.
    return entry == found->second.end() ? nullptr : entry->second.get();
}

bool UpgradeStore::isOwned(std::string_view name, std::string_view category) const {
    const Upgrade* upgrade = find(name, category);
    return upgrade && isOwnedState(upgrade->state);
}

Upgrade* UpgradeStore::reveal(std::string_view name, std::string_view category) {
    Upgrade* upgrade = find(name, category);
    // Only the visibility changes: a locked upgrade stays locked.
    if (upgrade) upgrade->hidden = false;
    return upgrade;
}

const UpgradeCategory& UpgradeStore::category(std::string_view name) const {
    const auto found = categories_.find(asciiLower(name));
    // The empty member lets a reference be returned for an unknown category without adding that
    // category to the map.
    return found == categories_.end() ? noUpgrades_ : found->second;
}

int UpgradeStore::countNotOwned(std::string_view name) const {
    const UpgradeCategory& upgrades = category(name);
    return static_cast<int>(std::count_if(upgrades.begin(), upgrades.end(), [](const auto& entry) {
        // Of five upgrades with one hidden, one owned and one previewed, 2 are counted.
        return !entry.second->hidden && !isOwnedState(entry.second->state);
    }));
}

void UpgradeStore::refreshTargets() {
    for (auto& [category, upgrades] : categories_) {
        for (auto& [name, upgrade] : upgrades) {
            for (auto& [objectName, object] : upgrade->objects) {
                // Objects start as not present after each load, so this has to run again then.
                // Without sprites every object is marked absent.
                object.present = !objectName.empty() && sprites && sprites->hasObject(objectName);
            }
        }
    }
}

std::string UpgradeStore::progressKey(const Upgrade& upgrade) const {
    return "upgrade." + location_ + "." + upgrade.name;
}

void UpgradeStore::clear() {
    // The location, the level and loadFailed_ keep their values.
    categories_.clear();
    previewed_.clear();
}

}  // namespace kestrel::games::zephyr
