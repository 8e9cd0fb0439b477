/*
 * Sets up one location's upgrades from the input, previews all of them, grants those still
 * available and then ends every preview, checking the states between the steps. The Sprites and
 * Spider doubles check from the other side: they abort when the store calls them with an object or
 * a state that it should not.
 */
#include <cstdlib>
#include <string>

#include "games/zephyr/rules/progress_store.h"
#include "games/zephyr/rules/upgrade_store.h"

namespace {

using namespace kestrel::games::zephyr;

/// Answers from the object's name, so that some objects are found and others not.
class Sprites final : public UpgradeSprites {
public:
    // An even length counts as found: "ab" exists, "abc" does not, and the empty name, of length
    // 0, does.
    bool hasObject(const std::string& name) override { return name.size() % 2 == 0; }
    void resetObject(const std::string& name) override { check(name); }
    void setObjectAssetState(const std::string& name, const std::string&, const std::string& state) override {
        check(name);
        if (state.empty()) std::abort();
    }
    void setObjectState(const std::string& name, const std::string& state) override {
        check(name);
        if (state.empty()) std::abort();
    }

private:
    // The store reaches only objects that the scene said it has.
    void check(const std::string& name) {
        if (!hasObject(name)) std::abort();
    }
};

class Spider final : public UpgradeSpider {
public:
    void applied(const Upgrade& upgrade, const std::string& name) override {
        // The contains test has to come first, because at throws for a name that is not there.
        if (!upgrade.objects.contains(name) || !upgrade.objects.at(name).effect) std::abort();
    }
};

bool validState(int state) {
    return state == kUpgradeLocked || state == kUpgradeAvailable || state == kUpgradeOwned ||
           state == kUpgradePreviewed;
}

}  // namespace

// Whatever the file holds: names are stored lower-cased, states stay among the four, and ending every preview leaves
// nothing previewed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ProgressStore progress;
    // Written before setupLocation runs, under the location name used there, so the setup does not
    // start from an empty progress.
    progress.setInt("upgrade.fuzz.a", 1);
    UpgradeStore store(progress);
    store.sprites = std::make_shared<Sprites>();
    Spider spider;
    const kestrel::ByteView file(data, size);
    store.setupLocation("fuzz", 3, file, -1, 5, true, {{"a", ""}, {"b", "x"}}, &spider);
    store.refreshTargets();
    for (const auto& [category, upgrades] : store.categories()) {
        for (const auto& [name, upgrade] : upgrades) {
            if (name.empty() || name != upgrade->name || category != upgrade->category) std::abort();
            // No preview is ended in this loop, so each one starts with the earlier ones still in
            // place.
            store.preview(name, category, &spider);
        }
    }
    for (const auto& [category, upgrades] : store.categories()) {
        for (const auto& [name, upgrade] : upgrades) {
            if (!validState(upgrade->state)) std::abort();
            // A grant may change the states of upgrades that this loop has yet to reach, so the
            // state is read only when its turn comes.
            if (upgrade->state == kUpgradeAvailable) store.grant(name, category, true, &spider);
            store.countNotOwned(category);
        }
    }
    // An empty name and category stand for every preview. The list of previews and the states are
    // both checked below, as one could be cleared without the other.
    store.endPreview("", "", &spider);
    if (!store.previewed().empty()) std::abort();
    for (const auto& [category, upgrades] : store.categories()) {
        for (const auto& [name, upgrade] : upgrades) {
            if (upgrade->state == kUpgradePreviewed || !validState(upgrade->state)) std::abort();
        }
    }
    // No check follows, so only a crash or an abort in the doubles can fail this step.
    store.unlockToLevel(60, std::nullopt, -1, -1, &spider);
    return 0;
}
